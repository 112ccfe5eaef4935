#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>

#include "fs_fixture.h"

namespace zv::test {
namespace {

using pc::DosError;
namespace attribute = pc::attribute;
using Names = std::vector<std::string>;

class FindTest : public FileSystemTest {
  protected:
    FindTest() {
        for (const char* name : {"GO.BAT", "ZORVANT.BAT", "ZOR.EXE", "ZORSAV.EXE", "ZOR.CFG",
                                 "README", "ZORA", "ZORAB", ".secret"}) {
            host.write(std::string("c/") + name, name);
        }
        host.write("c/GAMES/GO.BAT", "go");
        host.make_folder("c/ZORDIR");
    }
};

TEST_F(FindTest, PatternsMatchAsDos) {
    struct Case {
        const char* pattern;
        Names names;
    } cases[] = {
        {"*.BAT", {"GO.BAT", "ZORVANT.BAT"}},
        {"ZOR*.*", {"ZOR.CFG", "ZOR.EXE", "ZORA", "ZORAB", "ZORSAV.EXE", "ZORVANT.BAT"}},
        {"ZOR.???", {"ZOR.CFG", "ZOR.EXE"}},
        {"ZOR?", {"ZORA"}},  // ? matches a character or the end, not two
        {"ZOR??", {"ZORA", "ZORAB"}},
        {"*", {"README", "ZORA", "ZORAB"}},  // * without a dot: no extension
        {"*.", {"README", "ZORA", "ZORAB"}},
        {"*.*",
         {"GO.BAT", "README", "ZOR.CFG", "ZOR.EXE", "ZORA", "ZORAB", "ZORSAV.EXE", "ZORVANT.BAT"}},
        {"?O.BAT", {"GO.BAT"}},
        {"z*.e*", {"ZOR.EXE", "ZORSAV.EXE"}},
        {"ZORVANT.BATCH", {"ZORVANT.BAT"}},  // cut before matching
        {"ZORVANTXYZ.BAT", {}},
        {"ZOR*XYZ.EXE", {"ZOR.EXE", "ZORSAV.EXE"}},  // what follows * is skipped
        {"go.bat", {"GO.BAT"}},
        {"GAMES\\*.BAT", {"GO.BAT"}},
        {"C:\\GAMES\\..\\G*.*", {"GO.BAT"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.pattern), c.names) << c.pattern;
    }
}

TEST_F(FindTest, AttributeFilterOfFindFirst) {
    ::chmod((host.top() / "c/ZOR.CFG").c_str(), 0444);
    EXPECT_EQ(names("ZOR*.*"), (Names{"ZOR.CFG", "ZOR.EXE", "ZORA", "ZORAB", "ZORSAV.EXE",
                                      "ZORVANT.BAT"}));  // read-only files always come
    EXPECT_EQ(names("*.*", attribute::directory),
              (Names{"GAMES", "GO.BAT", "README", "ZOR.CFG", "ZOR.EXE", "ZORA", "ZORAB", "ZORDIR",
                     "ZORSAV.EXE", "ZORVANT.BAT"}));
    EXPECT_EQ(names("S*.*", attribute::hidden), (Names{"SECRET~1"}));
    EXPECT_EQ(names("S*.*", attribute::system | attribute::directory), Names{});
    EXPECT_EQ(names("GAMES\\*.*", attribute::directory), (Names{".", "..", "GO.BAT"}));
    EXPECT_EQ(names("GAMES\\*.*"), (Names{"GO.BAT"}));
    EXPECT_EQ(names("*.*", attribute::volume), Names{});

    const auto entries = dos.find("ZOR*", attribute::directory | attribute::read_only).value;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "ZORDIR");
    EXPECT_EQ(entries[2].attributes, attribute::directory);
    EXPECT_EQ(entries[0].attributes, attribute::archive);
    EXPECT_EQ(dos.find("ZOR.CFG", 0).value.at(0).attributes,
              attribute::archive | attribute::read_only);
}

TEST_F(FindTest, SizesDatesAndErrors) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 21;
    local.tm_hour = 9;
    local.tm_min = 30;
    local.tm_sec = 10;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ::utimes((host.top() / "c/ZORSAV.EXE").c_str(), times);
    const auto found = dos.find("ZORSAV.EXE", 0);
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found.value.size(), 1u);
    EXPECT_EQ(found.value[0].size, 10u);
    const DosDateTime& date = found.value[0].modified;
    EXPECT_EQ(date.packed_date(), (DosDateTime{2026, 12, 21, 9, 30, 10}.packed_date()));
    EXPECT_EQ(date.packed_time(), (DosDateTime{2026, 12, 21, 9, 30, 10}.packed_time()));

    EXPECT_EQ(dos.find("NOPE*.*", 0).error, DosError::no_more_files);
    EXPECT_EQ(dos.find("ZORDIR", 0).error, DosError::no_more_files);  // a folder not asked for
    EXPECT_EQ(dos.find("\\MISSING\\*.*", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.find("GO.BAT\\*.*", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.find("B:*.*", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.find("A+B*.*", 0).error, DosError::file_not_found);
    EXPECT_EQ(dos.find("*\\*.*", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.find("C:\\", attribute::directory).error, DosError::no_more_files);
}

}  // namespace
}  // namespace zv::test
