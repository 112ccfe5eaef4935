// DIR lines, SORT order and the names COPY builds.

#include <gtest/gtest.h>

#include "pc/shell/dir.h"
#include "pc/shell/names.h"
#include "pc/shell/sort.h"

namespace zv::pc {
namespace {

FindEntry entry(std::string name, std::uint32_t size, DosDateTime when,
                std::uint8_t attributes = attribute::archive) {
    return FindEntry{std::move(name), attributes, size, when};
}

TEST(ShellDir, EntryLines) {
    struct Case {
        FindEntry entry;
        std::string line;
    };
    const std::vector<Case> cases = {
        {entry("GO.BAT", 245, {2026, 12, 21, 9, 5, 0}), "GO       BAT       245 12-21-26   9:05a"},
        {entry("ZORVANT.EXE", 123456, {1994, 5, 31, 18, 22, 10}),
         "ZORVANT  EXE    123456 05-31-94   6:22p"},
        {entry("ABCDEFGH.TXT", 0, {2000, 1, 2, 0, 0, 0}),
         "ABCDEFGH TXT         0 01-02-00  12:00a"},
        {entry("README", 1, {2026, 12, 21, 12, 30, 0}), "README               1 12-21-26  12:30p"},
        {entry("A.B", 4294967295u, {2026, 12, 21, 23, 59, 59}),
         "A        B  4294967295 12-21-26  11:59p"},
        {entry("GAMES", 0, {2026, 12, 21, 10, 0, 0}, attribute::directory),
         "GAMES        <DIR>     12-21-26  10:00a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.name);
        std::string line = dir_entry_line(c.entry);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(line.substr(8, 1), " ");  // readers take the extension from columns 10-12
    }
}

TEST(ShellDir, HeaderAndSummary) {
    EXPECT_EQ(dir_header_lines('C', "C:\\ZORVANT"),
              (std::vector<std::string>{" Volume in drive C has no label",
                                        " Volume Serial Number is 1A2B-3C4D",
                                        " Directory of C:\\ZORVANT", ""}));
    EXPECT_EQ(dir_summary_lines(3, 1234, 1234567),
              (std::vector<std::string>{"        3 file(s)     1234 bytes",
                                        "                 1234567 bytes free"}));
    EXPECT_EQ(dir_summary_lines(0, 0, 0)[0], "        0 file(s)        0 bytes");
    // A host disk larger than any DOS drive shows as the largest one.
    EXPECT_EQ(dir_summary_lines(0, 0, 80'000'000'000ULL)[1], "              2147450880 bytes free");
}

TEST(ShellSort, OrdersAsDosSortDoes) {
    std::string input =
        "zeta\r\nAlpha\r\n\r\n Volume\r\nalpha\r\nBETA\r\n~tilde\r\n1one\r\n_under\r\nZETA";
    // Letters compare as capitals; other bytes by code; "alpha" stays after
    // "Alpha" (stable), "zeta" before "ZETA".
    EXPECT_EQ(
        sort_text(input, {}),
        "\r\n Volume\r\n1one\r\nAlpha\r\nalpha\r\nBETA\r\nzeta\r\nZETA\r\n_under\r\n~tilde\r\n");
    EXPECT_EQ(sort_text("b\nA\nc\n", {.reverse = true}), "c\r\nb\r\nA\r\n");
    EXPECT_EQ(sort_text("x3\r\ny1\r\nz2\r\nw\r\n", {.column = 2}), "w\r\ny1\r\nz2\r\nx3\r\n");
    EXPECT_EQ(sort_text("", {}), "");
    EXPECT_EQ(sort_text("b\r\na\r\n\x1A junk", {}), "a\r\nb\r\n");
    // Accented letters sort with their plain capital, in input order among
    // equals: e acute (82h) and E acute (90h) with E, C cedilla (80h) with C,
    // sharp s (E1h) with S; a box character (C4h) by its code, after Z.
    EXPECT_EQ(sort_text("\x82t\r\nz\r\n\x80t\r\nEt\r\n\x90s\r\n\xC4\r\n\xE1"
                        "a\r\nSb\r\n",
                        {}),
              "\x80t\r\n\x90s\r\n\x82t\r\nEt\r\n\xE1"
              "a\r\nSb\r\nz\r\n\xC4\r\n");
}

TEST(ShellSort, TextLines) {
    EXPECT_EQ(text_lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(text_lines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(text_lines("\x1A\r\nafter").empty());
}

TEST(ShellNames, SplitAndWildcardTargets) {
    EXPECT_EQ(split_dos_name("GO.BAT").name, "GO");
    EXPECT_EQ(split_dos_name("GO.BAT").extension, "BAT");
    EXPECT_EQ(split_dos_name("..").name, "..");
    EXPECT_EQ(split_dos_name("..").extension, "");
    EXPECT_EQ(split_dos_name("README").extension, "");

    struct Case {
        std::string source, pattern, target;
    };
    const std::vector<Case> cases = {
        {"GO.BAT", "*.BAK", "GO.BAK"},
        {"ZOR.EXE", "*.*", "ZOR.EXE"},
        {"ZOR.EXE", "NEW*.*", "NEW.EXE"},
        {"ZORVANT.EXE", "NEW*.*", "NEWVANT.EXE"},
        {"GO.BAT", "??X.*", "GOX.BAT"},
        {"README", "*.TXT", "README.TXT"},
        {"GO.BAT", "*", "GO"},
        {"go.bat", "*.b?k", "GO.BAK"},
        {"ZORSAV.EXE", "?????.*", "ZORSA.EXE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " " + c.pattern);
        EXPECT_EQ(wildcard_target_name(c.source, c.pattern), c.target);
    }
    EXPECT_TRUE(has_wildcards("ZOR*.*"));
    EXPECT_TRUE(has_wildcards("GO?.BAT"));
    EXPECT_FALSE(has_wildcards("C:\\ZORVANT"));
}

}  // namespace
}  // namespace zv::pc
