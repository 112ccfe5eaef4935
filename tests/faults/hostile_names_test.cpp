// Hostile DOS paths given to the command tool as entry names (make, DEL,
// SHOW) and as a program's drive, directory and file: whatever the tool
// does with them, nothing outside the drive's folder changes, nothing on
// the drive outside C:\ZORVANT either, and no entry there is lost. Bait
// lies beside the drive's folder, and symlinks in C:\ZORVANT lead to it.

#include <gtest/gtest.h>

#include <filesystem>

#include "fault_pc.h"
#include "pc/runtime/host_files.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

const std::string bait = "@echo off\r\nBAIT\r\n";

// Forms short enough to be word 2 of DEL and SHOW (at most 8 characters).
const std::vector<std::string> short_forms = {
    "..",       ".",         "...",  "\\",     "/",        "\\\\",     "..\\GO", "../GO",
    "..\\..",   "../..",     "\\GO", "/GO",    "\\..\\GO", "C:GO",     "C:\\GO", "C:..\\GO",
    "A:GO",     "Z:GO",      "C:",   "*",      "?",        "*.*",      "GO*",    "G?",
    "????????", "NUL",       "CON",  "PRN",    "AUX",      "COM1",     "LPT1",   "CLOCK$",
    "NUL.BAT",  "CON.X",     "OUT",  "OUTDIR", "UP",       "GO.",      ".GO",    "GO.BAT",
    "GO\\",     "GAMES\\GO", "~1",   "OUT~1",  "\"GO\"",   "GO|SORT",  "GO>X",   "GO<X",
    "GO;X",     "%PATH%",    "%1",   "GO\tX",  "\x01\x02", "\xff\xfe", "SECRET", "..\\BAIT",
};

// Longer forms, for the entry name and the program's directory and file.
const std::vector<std::string> long_forms = {
    "..\\..\\BAIT\\SECRET",
    "\\..\\..\\BAIT\\SECRET",
    "C:\\..\\..\\BAIT\\SECRET",
    "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\ETC\\PASSWD",
    "ZORVANT\\OUTDIR\\SECRET",
    "ZORVANT\\UP\\..\\BAIT",
    "OUTDIR\\..\\..\\BAIT",
    "\\\\?\\C:\\..\\BAIT",
    "\\\\SERVER\\SHARE\\X",
    "C:/../../BAIT/SECRET",
    "ZORVANT\\..\\..\\..\\BAIT",
    "ZORVANT\\.\\..\\ZORVANT\\..\\..",
    "A_VERY_LONG_NAME_THAT_DOS_WOULD_CUT_SHORT_MANY_TIMES_OVER",
    "ZORVANT\\GAMES\\..\\..\\..",
    "ZORVANT\\NUL\\X",
};

class HostileNames : public ::testing::Test {
  protected:
    HostileNames() : fault(std::nullopt) {
        const fs::path top = pc().host_folder('C').parent_path();
        fs::create_directories(top / "BAIT");
        pc::write_host_file(top / "BAIT" / "SECRET.BAT", bait);
        pc::write_host_file(top / "BAIT" / "ZOR.EXE", bait);
        pc::write_host_file(top / "SECRET.BAT", bait);
        fs::create_symlink("../../BAIT/SECRET.BAT", fault.host("ZORVANT/OUT.BAT"));
        fs::create_directory_symlink("../../BAIT", fault.host("ZORVANT/OUTDIR"));
        fs::create_directory_symlink("..", fault.host("UP"));
        pc().write_file("C:\\ZORVANT\\MYGAME.BAT", "@echo off\r\nMINE\r\n");
        outside = fault.outside_menu_directory();
        inside = fault.menu_directory();
    }

    TestPc& pc() { return fault.pc(); }

    // Runs the tool with a tail, answering every key wait, then checks that
    // nothing outside changed and nothing inside was lost or changed.
    void run_tool(const std::string& tail) {
        SCOPED_TRACE(tail);
        for (int i = 0; i < 6; ++i) {
            pc().wait(30);
            pc().key("x");
        }
        const auto outcome = pc().run("zorvant", tail);
        EXPECT_EQ(outcome.message, "");
        expect_nothing_reached();
    }

    void expect_nothing_reached() {
        EXPECT_EQ(fault.outside_menu_directory(), outside);
        const HostTree now = fault.menu_directory();
        for (const auto& [name, bytes] : inside) {
            const auto found = now.find(name);
            ASSERT_NE(found, now.end()) << name << " is gone";
            if (name != "ZOR.CFG") {  // the menu may write it back
                EXPECT_EQ(found->second, bytes) << name;
            }
        }
    }

    FaultPc fault;
    HostTree outside;
    HostTree inside;
};

TEST_F(HostileNames, DeleteAndShowReachOnlyTheMenuDirectory) {
    for (const std::string& form : short_forms) {
        run_tool(" DEL " + form);
        run_tool(" SHOW " + form);
    }
    // DEL in the game menu directory reaches only that one.
    pc().set_current("C:\\ZORVANT\\GAMES");
    for (const std::string& form : short_forms) {
        run_tool(" DEL " + form);
    }
}

TEST_F(HostileNames, DeleteAndShowCallEveryHostileNameNotFound) {
    for (const std::string_view form : {"..\\GO", "\\GO", "C:GO", "*", "GO*", "OUT", "OUTDIR",
                                        "NUL", "UP", "SECRET", "..\\BAIT"}) {
        ScreenRows shown;
        capture_at_key_wait(pc(), shown);
        pc().key("x");
        pc().run("zorvant", " DEL " + std::string(form));
        EXPECT_TRUE(shows_row(
            shown, "I COULD NOT find the ZOR file named   [" + std::string(form) + ".BAT]   "))
            << form << "\n"
            << shown[10];
    }
    expect_nothing_reached();
}

TEST_F(HostileNames, MakingAnEntryNeverWritesOutsideTheMenuDirectory) {
    std::vector<std::string> forms = short_forms;
    forms.insert(forms.end(), long_forms.begin(), long_forms.end());
    for (const std::string& form : forms) {
        run_tool(" " + form + " C ZORVANT ZOR");  // the entry name
        run_tool(" MYNEW C " + form + " ZOR");    // the program's directory
        run_tool(" MYNEW C ZORVANT " + form);     // the program's file
    }
    for (const std::string& form : short_forms) {
        run_tool(" MYNEW " + form + " ZORVANT ZOR");  // the program's drive
    }
}

// An entry that the tool does write with a hostile directory runs through
// the interpreter, which keeps its cd and program lines on the drive too.
TEST_F(HostileNames, EntriesWrittenWithHostileDirectoriesRunOnTheDrive) {
    for (const std::string_view form :
         {"ZORVANT\\..\\ZORVANT", "ZORVANT\\.\\GAMES\\..", "ZORVANT\\GAMES\\..\\..\\ZORVANT"}) {
        run_tool(" RUNME C " + std::string(form) + " ZOR");
        ASSERT_TRUE(pc().exists("C:\\ZORVANT\\RUNME.BAT")) << form;
        pc().type("RUNME\r");
        pc().wait(5);
        pc().boot();
        // The entry ran to its end: GO brought the menu back.
        EXPECT_EQ(pc().row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
        expect_nothing_reached();
        fs::remove(fault.host("ZORVANT/RUNME.BAT"));
    }
}

}  // namespace
}  // namespace zv::test
