// NAME~n aliases depend on the host name alone: they stay with their name
// while it exists, whatever appears or goes beside it, after any number of
// other folders were looked into and in a new file system over the same
// folders (a restart), since menu entries store them in their batch files.
// Names whose aliases collide keep the numbers they were given for as long
// as the PC runs: an alias never passes to another host name.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "fs_fixture.h"
#include "pc/drives/name.h"

namespace zv::test {
namespace {

using pc::DosError;
using Names = std::vector<std::string>;

class AliasTest : public FileSystemTest {
  protected:
    // The DOS names of C:\LONG, with the host name each opens.
    std::map<std::string, std::string> aliases(pc::DosFileSystem& files) {
        std::map<std::string, std::string> out;
        for (const auto& entry : files.find("C:\\LONG\\*.*", 0).value) {
            const auto handle = files.open("C:\\LONG\\" + entry.name, pc::OpenMode::read);
            out[entry.name] = files.read(handle.value, 100).value;
            files.close(handle.value);
        }
        return out;
    }
    void add(const std::string& host_name) { host.write("c/LONG/" + host_name, host_name); }
    // Whether every alias of `kept` still opens its own host name.
    static void expect_kept(std::map<std::string, std::string> now,
                            const std::map<std::string, std::string>& kept) {
        for (const auto& [alias, host_name] : kept) {
            EXPECT_EQ(now[alias], host_name) << alias;
        }
    }
};

TEST_F(AliasTest, AnAliasStaysWithItsNameWhateverComesAndGoes) {
    add("longname b.txt");
    add("longname c.txt");
    const std::map<std::string, std::string> first = {{"LO91A0~1.TXT", "longname b.txt"},
                                                      {"LO7098~1.TXT", "longname c.txt"}};
    EXPECT_EQ(aliases(dos), first);
    add("longname a.txt");  // sorts before both
    add("longname 0.txt");
    EXPECT_EQ(aliases(dos).size(), 4u);
    expect_kept(aliases(dos), first);
    EXPECT_EQ(dos.remove("C:\\LONG\\LOAB93~1.TXT"), DosError::none);  // longname a.txt
    EXPECT_EQ(dos.remove("C:\\LONG\\LOEBF5~1.TXT"), DosError::none);  // longname 0.txt
    EXPECT_EQ(aliases(dos), first);
}

TEST_F(AliasTest, TheSameAfterARestartAndPastTheFolderCache) {
    add("longname a.txt");
    add("longname b.txt");
    add("Another Long.txt");
    const auto before = aliases(dos);
    for (int i = 0; i < 100; ++i) {
        host.make_folder("c/F" + std::to_string(i));
        dos.find("C:\\F" + std::to_string(i) + "\\*.*", 0);
    }
    EXPECT_EQ(aliases(dos), before);
    pc::DosFileSystem restarted;
    restarted.map_drive(2, {host.top() / "c", false, std::nullopt});
    EXPECT_EQ(aliases(restarted), before);
}

// Two names that share their alias parts ("LO7B3E", "TXT") number from
// ~1 in host-name order; neither moves when a third name comes.
TEST_F(AliasTest, NamesSharingAnAliasNumberInHostNameOrder) {
    add("long name 2.txt");
    add("long name 426.txt");
    const std::map<std::string, std::string> shared = {{"LO7B3E~1.TXT", "long name 2.txt"},
                                                       {"LO7B3E~2.TXT", "long name 426.txt"}};
    EXPECT_EQ(aliases(dos), shared);
    add("long name 1.txt");
    EXPECT_EQ(aliases(dos).size(), 3u);
    expect_kept(aliases(dos), shared);
}

// A short host name keeps its own name even when it looks like an alias;
// a long name whose alias it is takes the next number.
TEST_F(AliasTest, AShortHostNameOutranksAnAlias) {
    add("LO91A0~1.TXT");
    add("longname b.txt");
    const std::map<std::string, std::string> expected = {{"LO91A0~1.TXT", "LO91A0~1.TXT"},
                                                         {"LO91A0~2.TXT", "longname b.txt"}};
    EXPECT_EQ(aliases(dos), expected);
}

// Every name is named once, without trying the numbers of the others: a
// folder of 20,000 long names that all begin alike is listed whole, each
// under an alias of its own.
TEST_F(AliasTest, ALargeFolderIsNamedWhole) {
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i) {
        host.write("c/BIG/long file name " + std::to_string(i) + ".txt", "");
    }
    const auto found = dos.find("C:\\BIG\\*.TXT", 0);
    ASSERT_TRUE(found.ok());
    std::set<std::string> distinct;
    for (const auto& entry : found.value) {
        distinct.insert(entry.name);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(dos.find("C:\\BIG\\" + *distinct.begin(), 0).value.size(), 1u);
}

// 8,000 names like longname_NNNN.txt share many aliases (16 bits of hash):
// DEL of ~1 and then of ~2 takes exactly those two, the freed aliases
// name nothing, the host removing another ~1 leaves its ~2 where it was,
// and a newcomer of the same parts takes a number never given.
TEST_F(AliasTest, CollidingAliasesStayWithTheirFilesForTheRun) {
    const auto name_of = [](int i) {
        char name[32];
        std::snprintf(name, sizeof name, "longname_%04d.txt", i);
        return std::string(name);
    };
    for (int i = 0; i < 8000; ++i) {
        add(name_of(i));
    }
    const std::map<std::string, std::string> before = aliases(dos);
    ASSERT_EQ(before.size(), 8000u);
    std::vector<std::string> triples;  // the base of every alias taken three times
    std::vector<std::string> pairs;
    for (const auto& [alias, host_name] : before) {
        const std::string base = alias.substr(0, alias.find('~'));
        if (alias.ends_with("~3.TXT")) {
            triples.push_back(base);
        } else if (alias.ends_with("~2.TXT") && before.count(base + "~3.TXT") == 0) {
            pairs.push_back(base);
        }
    }
    ASSERT_FALSE(triples.empty());
    ASSERT_FALSE(pairs.empty());
    const std::string three = triples.front();
    const auto in_long = [](const std::string& alias) { return "C:\\LONG\\" + alias; };

    EXPECT_EQ(dos.remove(in_long(three + "~1.TXT")), DosError::none);
    EXPECT_EQ(dos.remove(in_long(three + "~2.TXT")), DosError::none);
    EXPECT_FALSE(host.exists("c/LONG/" + before.at(three + "~1.TXT")));
    EXPECT_FALSE(host.exists("c/LONG/" + before.at(three + "~2.TXT")));
    EXPECT_TRUE(host.exists("c/LONG/" + before.at(three + "~3.TXT")));
    EXPECT_EQ(dos.remove(in_long(three + "~1.TXT")), DosError::file_not_found);
    EXPECT_EQ(dos_read(in_long(three + "~2.TXT")), "error 2");

    const std::string two = pairs.front();
    ASSERT_TRUE(std::filesystem::remove(host.top() / "c/LONG" / before.at(two + "~1.TXT")));
    EXPECT_EQ(dos_read(in_long(two + "~1.TXT")), "error 2");
    EXPECT_EQ(dos_read(in_long(two + "~2.TXT")), before.at(two + "~2.TXT"));

    // A new host name whose alias parts are those of the freed ones.
    const pc::AliasParts parts = pc::alias_parts(before.at(three + "~1.TXT"));
    std::string newcomer;
    for (int i = 8000; newcomer.empty(); ++i) {
        const pc::AliasParts candidate = pc::alias_parts(name_of(i));
        if (candidate.base == parts.base && candidate.extension == parts.extension) {
            newcomer = name_of(i);
        }
    }
    add(newcomer);
    const std::map<std::string, std::string> after = aliases(dos);
    EXPECT_EQ(after.at(three + "~3.TXT"), before.at(three + "~3.TXT"));
    EXPECT_EQ(after.at(three + "~4.TXT"), newcomer);
    EXPECT_EQ(after.count(three + "~1.TXT") + after.count(three + "~2.TXT"), 0u);
    EXPECT_EQ(after.size(), 8000u - 3 + 1);
}

}  // namespace
}  // namespace zv::test
