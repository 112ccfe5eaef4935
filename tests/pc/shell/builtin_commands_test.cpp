// The built-in commands a user types at the prompt: REN, MD, RD, VER, VOL,
// DATE, TIME and PROMPT, each seen as the screen rows it leaves and the
// files after it.

#include <gtest/gtest.h>

#include "shell_machine_fixture.h"

namespace zv::pc::test {
namespace {

using Rows = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

constexpr const char* folder = "<DIR>";

struct Case {
    const char* typed;
    Tree before;  // below C:
    Rows rows;    // from row 1
    Tree after;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

// Each case on a fresh machine: the typed keys until they are used up.
class BuiltinCommands : public ShellMachine, public ::testing::WithParamInterface<Case> {
  protected:
    void check(const Case& c) {
        for (const auto& [path, bytes] : c.before) {
            if (bytes == folder) {
                make_folder("C/" + path);
            } else {
                write("C/" + path, bytes);
            }
        }
        type(c.typed);
        boot();
        EXPECT_EQ(rows(1, static_cast<int>(c.rows.size())), c.rows) << c.typed;
        EXPECT_EQ(tree("C"), c.after) << c.typed;
    }
};

const Tree three_files = {{"A.TXT", "a\r\n"}, {"B.TXT", "b\r\n"}, {"C.DAT", "c\r\n"}};

TEST_P(BuiltinCommands, LeaveTheScreenRowsAndFiles) {
    check(GetParam());
}

const Case rename_cases[] = {
    {"REN *.TXT *.BAK\r",
     three_files,
     {"C:\\>REN *.TXT *.BAK", "", "C:\\>"},
     {{"A.BAK", "a\r\n"}, {"B.BAK", "b\r\n"}, {"C.DAT", "c\r\n"}}},
    {"RENAME a.txt new.txt\r",
     three_files,
     {"C:\\>RENAME a.txt new.txt", "", "C:\\>"},
     {{"NEW.TXT", "a\r\n"}, {"B.TXT", "b\r\n"}, {"C.DAT", "c\r\n"}}},
    {"REN ?.TXT ?X.*\r",
     three_files,
     {"C:\\>REN ?.TXT ?X.*", "", "C:\\>"},
     {{"AX.TXT", "a\r\n"}, {"BX.TXT", "b\r\n"}, {"C.DAT", "c\r\n"}}},
    {"REN A.TXT B.TXT\r",
     three_files,
     {"C:\\>REN A.TXT B.TXT", "Duplicate file name or file not found", "", "C:\\>"},
     three_files},
    {"REN NONE.TXT X.TXT\r",
     three_files,
     {"C:\\>REN NONE.TXT X.TXT", "Duplicate file name or file not found", "", "C:\\>"},
     three_files},
    // One of the targets is taken: the other files are renamed still.
    {"REN *.TXT *.DAT\r",
     {{"A.TXT", "a"}, {"C.TXT", "c"}, {"C.DAT", "old"}},
     {"C:\\>REN *.TXT *.DAT", "Duplicate file name or file not found", "", "C:\\>"},
     {{"A.DAT", "a"}, {"C.TXT", "c"}, {"C.DAT", "old"}}},
    {"REN A.TXT\r",
     three_files,
     {"C:\\>REN A.TXT", "Required parameter missing", "", "C:\\>"},
     three_files},
    {"REN SUB\\X.TXT Y.TXT\r",
     {{"SUB/X.TXT", "x"}},
     {"C:\\>REN SUB\\X.TXT Y.TXT", "", "C:\\>"},
     {{"SUB", folder}, {"SUB/Y.TXT", "x"}}},
    {"REN Q:X.TXT Y.TXT\r",
     three_files,
     {"C:\\>REN Q:X.TXT Y.TXT", "Invalid drive specification", "", "C:\\>"},
     three_files},
};
INSTANTIATE_TEST_SUITE_P(Rename, BuiltinCommands, ::testing::ValuesIn(rename_cases));

const Case folder_cases[] = {
    {"MD SUB\rMKDIR SUB\\NEXT\r",
     {},
     {"C:\\>MD SUB", "", "C:\\>MKDIR SUB\\NEXT", "", "C:\\>"},
     {{"SUB", folder}, {"SUB/NEXT", folder}}},
    {"MD SUB\rMD A.TXT\rMD NO\\SUCH\rMD\r",
     {{"SUB", folder}, {"A.TXT", "a"}},
     {"C:\\>MD SUB", "Unable to create directory", "", "C:\\>MD A.TXT",
      "Unable to create directory", "", "C:\\>MD NO\\SUCH", "Unable to create directory", "",
      "C:\\>MD", "Required parameter missing", "", "C:\\>"},
     {{"SUB", folder}, {"A.TXT", "a"}}},
    {"RD SUB\rRMDIR FULL\rRD A.TXT\rRD NONE\rRD\r",
     {{"SUB", folder}, {"FULL/KEEP.TXT", "k"}, {"A.TXT", "a"}},
     {"C:\\>RD SUB", "", "C:\\>RMDIR FULL", "Invalid path, not directory,",
      "or directory not empty", "", "C:\\>RD A.TXT", "Invalid path, not directory,",
      "or directory not empty", "", "C:\\>RD NONE", "Invalid path, not directory,",
      "or directory not empty", "", "C:\\>RD", "Required parameter missing", "", "C:\\>"},
     {{"FULL", folder}, {"FULL/KEEP.TXT", "k"}, {"A.TXT", "a"}}},
    {"CD SUB\rRD \\SUB\r",
     {{"SUB", folder}},
     {"C:\\>CD SUB", "", "C:\\SUB>RD \\SUB", "Invalid path, not directory,",
      "or directory not empty", "", "C:\\SUB>"},
     {{"SUB", folder}}},
};
INSTANTIATE_TEST_SUITE_P(Folders, BuiltinCommands, ::testing::ValuesIn(folder_cases));

// A directory path holds 64 characters: MD and CD past them give DOS's
// own messages, also for a folder the host made deeper.
class DeepFolders : public ShellMachine {};

TEST_F(DeepFolders, MdAndCdStopAtSixtyFourCharacters) {
    std::string seven;  // \AAAAAAA seven times: 56 characters
    for (int level = 0; level < 7; ++level) {
        seven += "\\AAAAAAA";
    }
    std::string host_seven = "C";
    for (int level = 0; level < 7; ++level) {
        host_seven += "/AAAAAAA";
    }
    make_folder(host_seven + "/HOSTMADE");
    type("CD " + seven + "\rMD ABCDEFG\rMD ABCDEFG\\X\rCD HOSTMADE\rCD ABCDEFG\rMD X\r");
    boot();
    const std::string at = "C:" + seven;
    EXPECT_EQ(rows(1, 15), (Rows{"C:\\>CD " + seven, "", at + ">MD ABCDEFG", "",
                                 at + ">MD ABCDEFG\\X", "Unable to create directory", "",
                                 at + ">CD HOSTMADE", "Invalid directory", "", at + ">CD ABCDEFG",
                                 "", at + "\\ABCDEFG>MD X", "Unable to create directory", ""}));
    EXPECT_TRUE(exists(host_seven + "/ABCDEFG"));
    EXPECT_FALSE(exists(host_seven + "/ABCDEFG/X"));
}

const Case system_cases[] = {
    {"VER\r", {}, {"C:\\>VER", "", "Zorpc DOS Version 6.22", "", "C:\\>"}, {}},
    {"VOL\rvol c:\rVOL Q:\r",
     {},
     {"C:\\>VOL", "", " Volume in drive C has no label", " Volume Serial Number is 1A2B-3C4D", "",
      "C:\\>vol c:", "", " Volume in drive C has no label", " Volume Serial Number is 1A2B-3C4D",
      "", "C:\\>VOL Q:", "Invalid drive specification", "", "C:\\>"},
     {}},
    {"DATE\r\r",
     {},
     {"C:\\>DATE", "Current date is Mon 12-21-2026", "Enter new date (mm-dd-yy):", "", "C:\\>"},
     {}},
    {"DATE\r12-25-26\rDATE\r\r",
     {},
     {"C:\\>DATE", "Current date is Mon 12-21-2026", "Enter new date (mm-dd-yy): 12-25-26", "",
      "C:\\>DATE", "Current date is Fri 12-25-2026", "Enter new date (mm-dd-yy):", "", "C:\\>"},
     {}},
    {"DATE 2/29/2027\r2.29.2028\rDATE\r\r",
     {},
     {"C:\\>DATE 2/29/2027", "Invalid date", "Enter new date (mm-dd-yy): 2.29.2028", "",
      "C:\\>DATE", "Current date is Tue 02-29-2028", "Enter new date (mm-dd-yy):", "", "C:\\>"},
     {}},
    {"DATE\r13-01-26\r1-1-1979\r\r",
     {},
     {"C:\\>DATE", "Current date is Mon 12-21-2026", "Enter new date (mm-dd-yy): 13-01-26",
      "Invalid date", "Enter new date (mm-dd-yy): 1-1-1979", "Invalid date",
      "Enter new date (mm-dd-yy):", "", "C:\\>"},
     {}},
    {"ECHO 12-24-26|DATE\rDATE\r\r",
     {},
     {"C:\\>ECHO 12-24-26|DATE", "Current date is Mon 12-21-2026",
      "Enter new date (mm-dd-yy): 12-24-26", "", "C:\\>DATE", "Current date is Thu 12-24-2026",
      "Enter new date (mm-dd-yy):", "", "C:\\>"},
     {}},
    // A line longer than DOS's line input holds: its first 127 characters.
    {"DATE < ANSWERS.TXT\rDATE\r\r",
     {{"ANSWERS.TXT", std::string(200, '9') + "\r\n12-24-26\r\n"}},
     {"C:\\>DATE < ANSWERS.TXT", "Current date is Mon 12-21-2026",
      "Enter new date (mm-dd-yy): " + std::string(53, '9'), std::string(74, '9'), "Invalid date",
      "Enter new date (mm-dd-yy): 12-24-26", "", "C:\\>DATE", "Current date is Thu 12-24-2026",
      "Enter new date (mm-dd-yy):", "", "C:\\>"},
     {{"ANSWERS.TXT", std::string(200, '9') + "\r\n12-24-26\r\n"}}},
    {"TIME\r\r",
     {},
     {"C:\\>TIME", "Current time is  9:00:00.00a", "Enter new time:", "", "C:\\>"},
     {}},
    {"TIME 13:45\rTIME\r25:00\r12:05:30.50a\rTIME\r\r",
     {},
     {"C:\\>TIME 13:45", "", "C:\\>TIME", "Current time is  1:45:00.00p", "Enter new time: 25:00",
      "Invalid time", "Enter new time: 12:05:30.50a", "", "C:\\>TIME",
      "Current time is 12:05:30.50a", "Enter new time:", "", "C:\\>"},
     {}},
    {"PROMPT $n$g\rPROMPT [$P]$_$D $T$Q$$\rPROMPT $L$B$H$G $V\rPROMPT\r",
     {},
     {"C:\\>PROMPT $n$g", "", "C>PROMPT [$P]$_$D $T$Q$$", "", "[C:\\]",
      "Mon 12-21-2026  9:00:00.00=$PROMPT $L$B$H$G $V", "", "<> Zorpc DOS Version 6.22PROMPT", "",
      "C:\\>"},
     {}},
    {"SET\rPROMPT $N$G\rSET\r",
     {},
     {"C:\\>SET", "COMSPEC=C:\\COMMAND.COM", "PATH=C:\\ZORVANT", "", "C:\\>PROMPT $N$G", "",
      "C>SET", "COMSPEC=C:\\COMMAND.COM", "PATH=C:\\ZORVANT", "PROMPT=$N$G", "", "C>"},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Settings, BuiltinCommands, ::testing::ValuesIn(system_cases));

}  // namespace
}  // namespace zv::pc::test
