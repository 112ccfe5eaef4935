// A name created or removed through DOS changes the kept names in place:
// every other name keeps its DOS name, and the folder named again from its
// name book (as once its listing is dropped) gives exactly the names kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/drives/folder.h"

namespace zv::pc {
namespace {

std::vector<std::string> dos_names(const FolderNames& names) {
    std::vector<std::string> out;
    for (const FolderName& name : names.all()) {
        out.push_back(name.host_name + "=" + name.dos_name);
    }
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

struct Change {
    std::vector<std::string> host_names;
    std::string name;
    bool done;  // false: refused, nothing changed
};

// Every name but the changed one as it was, and the same names again from
// the book.
void expect_kept(const std::vector<std::string>& before, const FolderNames& names,
                 const std::vector<std::string>& host_names_after, NameBook& book,
                 const std::string& changed) {
    const std::vector<std::string> after = dos_names(names);
    for (const std::string& name : before) {
        if (!name.starts_with(changed + "=")) {
            EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
        }
    }
    EXPECT_EQ(after, dos_names(FolderNames(sorted(host_names_after), book))) << changed;
}

TEST(FolderNamesChange, AddingKeepsEveryOtherName) {
    const std::vector<Change> cases = {
        {{"Long file name.txt", "ZOR.CFG", "b.bat"}, "ZOR_DIR.ZO$", true},
        {{"readme.txt"}, "README.TXT", false},        // the same capitals
        {{"a.bat"}, "a.bat", false},                  // there already
        {{"a.bat"}, "CON", false},                    // a device
        {{"longname1.txt"}, "longname2.txt", false},  // it would take an alias
        {{}, "NEW.TXT", true},
    };
    for (const Change& change : cases) {
        NameBook book;
        FolderNames names(sorted(change.host_names), book);
        const std::vector<std::string> before = dos_names(names);
        ASSERT_EQ(names.add(change.name, book), change.done) << change.name;
        std::vector<std::string> after = change.host_names;
        if (change.done) {
            after.push_back(change.name);
            EXPECT_EQ(names.find(change.name)->host_name, change.name);
        } else {
            EXPECT_EQ(dos_names(names), before) << change.name;
        }
        expect_kept(before, names, after, book, change.name);
    }
}

TEST(FolderNamesChange, RemovingKeepsEveryOtherName) {
    const std::vector<Change> cases = {
        {{"Long file name.txt", "ZOR.CFG", "ZOR_DIR.ZO$"}, "ZOR_DIR.ZO$", true},
        {{"README.TXT", "readme.txt"}, "README.TXT", true},  // the other keeps its alias
        {{"long name 2.txt", "long name 426.txt"}, "long name 2.txt", true},
        {{"a.bat"}, "b.bat", false},
    };
    for (const Change& change : cases) {
        NameBook book;
        FolderNames names(sorted(change.host_names), book);
        const std::vector<std::string> before = dos_names(names);
        ASSERT_EQ(names.remove(change.name, book), change.done) << change.name;
        std::vector<std::string> after = change.host_names;
        if (change.done) {
            after.erase(std::find(after.begin(), after.end(), change.name));
        }
        expect_kept(before, names, after, book, change.name);
    }
}

}  // namespace
}  // namespace zv::pc
