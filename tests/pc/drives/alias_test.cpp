// NAME~n aliases depend on the host name alone: they stay with their name
// while it exists, whatever appears or goes beside it, after any number of
// other folders were looked into and in a new file system over the same
// folders (a restart), since menu entries store them in their batch files.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fs_fixture.h"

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

}  // namespace
}  // namespace zv::test
