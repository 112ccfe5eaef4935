// A name created or removed through DOS changes the kept names in place:
// every other name must keep exactly what naming the folder afresh gives.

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
    bool in_place;  // false: the names must be made afresh
};

TEST(FolderNamesChange, AddingGivesWhatNamingAfreshGives) {
    const std::vector<Change> cases = {
        {{"Long file name.txt", "ZOR.CFG", "b.bat"}, "ZOR_DIR.ZO$", true},
        {{"readme.txt"}, "README.TXT", false},  // the same capitals
        {{"a.bat"}, "a.bat", false},            // there already
        {{"a.bat"}, "CON", false},              // a device
        {{}, "NEW.TXT", true},
    };
    for (const Change& change : cases) {
        const FolderNames before(sorted(change.host_names));
        const auto added = before.adding(change.name);
        ASSERT_EQ(added.has_value(), change.in_place) << change.name;
        if (added) {
            std::vector<std::string> after = change.host_names;
            after.push_back(change.name);
            EXPECT_EQ(dos_names(*added), dos_names(FolderNames(sorted(after)))) << change.name;
            EXPECT_EQ(added->find(change.name)->host_name, change.name);
        }
    }
    const FolderNames aliased({"LONGNA~3.TXT", "longname1.txt"});
    EXPECT_FALSE(aliased.adding(aliased.all()[1].dos_name).has_value());  // an alias taken
}

TEST(FolderNamesChange, RemovingGivesWhatNamingAfreshGives) {
    const std::vector<Change> cases = {
        {{"Long file name.txt", "ZOR.CFG", "ZOR_DIR.ZO$"}, "ZOR_DIR.ZO$", true},
        {{"longname1.txt", "LONGNA~1.TXT"}, "LONGNA~1.TXT", false},  // an alias would move
        {{"README.TXT", "readme.txt"}, "README.TXT", false},         // another takes its name
        {{"longname1.txt", "longname2.txt"}, "longname1.txt", false},
        {{"a.bat"}, "b.bat", false},
    };
    for (const Change& change : cases) {
        const FolderNames before(sorted(change.host_names));
        const auto rest = before.removing(change.name);
        ASSERT_EQ(rest.has_value(), change.in_place) << change.name;
        if (rest) {
            std::vector<std::string> after = change.host_names;
            after.erase(std::find(after.begin(), after.end(), change.name));
            EXPECT_EQ(dos_names(*rest), dos_names(FolderNames(sorted(after)))) << change.name;
            EXPECT_EQ(rest->find(change.name), nullptr);
        }
    }
}

}  // namespace
}  // namespace zv::pc
