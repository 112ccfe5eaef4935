#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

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
    EXPECT_EQ(names("S*.*", attribute::hidden), (Names{"SE2FAD~1"}));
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

// DOS holds a size in 32 bits: a host file of 4 GiB or more is found, and
// seeks to its end, as the largest size DOS knows, never wrapped.
TEST_F(FindTest, SizesFromFourGibibytesUpAreTheLargestDosSize) {
    constexpr std::uint64_t gib = 1ULL << 30;
    constexpr std::uint32_t largest = 4294967295u;
    const struct Case {
        const char* name;
        std::uint64_t size;
        std::uint32_t dos_size;
    } cases[] = {
        {"JUST.BIN", 4 * gib - 1, largest}, {"FOUR.BIN", 4 * gib, largest},
        {"OVER.BIN", 4 * gib + 1, largest}, {"HUGE.BIN", 16 * gib, largest},
        {"WRAP.BIN", 5 * gib + 7, largest},  // once shown as 1 GiB + 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.write(std::string("c/BIG/") + c.name, "");
        ASSERT_EQ(::truncate((host.top() / "c/BIG" / c.name).c_str(), static_cast<off_t>(c.size)),
                  0);  // sparse: no disk taken
        const auto found = dos.find(std::string("BIG\\") + c.name, 0);
        ASSERT_TRUE(found.ok());
        EXPECT_EQ(found.value[0].size, c.dos_size);
        const auto handle = dos.open(std::string("BIG\\") + c.name, pc::OpenMode::read);
        ASSERT_TRUE(handle.ok());
        EXPECT_EQ(dos.seek(handle.value, 0, pc::SeekFrom::end).value, c.dos_size);
        dos.close(handle.value);
    }
}

}  // namespace
}  // namespace zv::test
