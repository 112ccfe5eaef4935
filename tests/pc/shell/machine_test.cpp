// The interpreter on a whole Machine: the prompt, typed and stored keys,
// redirection as the programs use it, batch files, program search.

#include <gtest/gtest.h>

#include "pc/shell/interpreter.h"
#include "shell_machine_fixture.h"

namespace zv::pc::test {
namespace {

using Rows = std::vector<std::string>;

class ShellSession : public ShellMachine {
  protected:
    void run_line(std::string_view line) { Shell(machine()).run_line(line); }
    void install_menu_files() {
        write("C/ZORVANT/GO.BAT", std::string(245, 'g'));
        write("C/ZORVANT/ZORVANT.BAT", std::string(61, 'z'));
        write("C/ZORVANT/GAMES.BAT", std::string(100, 'm'));
        write("C/ZORVANT/ZOR.CFG", "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    }
    // The whole screen and the cursor, to show that nothing touched them.
    std::pair<Rows, std::pair<int, int>> screen() {
        return {rows(1, 25), {machine().cursor_row(), machine().cursor_column()}};
    }
};

TEST_F(ShellSession, PromptShowsDriveAndDirectory) {
    write("C/ZORVANT/ZOR.CFG", "x");
    type("CD ZORVANT\rcd\\\rcd..\r");
    boot();
    EXPECT_EQ(rows(1, 8), (Rows{"C:\\>CD ZORVANT", "", "C:\\ZORVANT>cd\\", "", "C:\\>cd..",
                                "Invalid directory", "", "C:\\>"}));
}

TEST_F(ShellSession, ListingCommandWritesTheFileAndLeavesTheScreen) {
    install_menu_files();
    ASSERT_EQ(machine().files().change_directory("C:\\ZORVANT"), DosError::none);
    machine().move_cursor(7, 12);
    machine().print("menu text");
    auto before = screen();
    run_line("DIR C:\\ZORVANT\\*.BAT | SORT > ZOR_DIR.ZO$");
    EXPECT_EQ(screen(), before);
    // Blank line, the summary and header lines (blanks sort first), then the
    // entries in name order; every line ends CR LF.
    EXPECT_EQ(read("C/ZORVANT/ZOR_DIR.ZO$"),
              "\r\n"
              "                  999562 bytes free\r\n"
              "        3 file(s)      406 bytes\r\n"
              " Directory of C:\\ZORVANT\r\n"
              " Volume in drive C has no label\r\n"
              " Volume Serial Number is 1A2B-3C4D\r\n"
              "GAMES    BAT       100 12-21-26   9:05a\r\n"
              "GO       BAT       245 12-21-26   9:05a\r\n"
              "ZORVANT  BAT        61 12-21-26   9:05a\r\n");

    run_line("IF EXIST ZOR_DIR.ZO$ DEL ZOR_DIR.ZO$ >NUL");
    EXPECT_FALSE(exists("C/ZORVANT/ZOR_DIR.ZO$"));
    run_line("IF EXIST ZOR_DIR.ZO$ DEL ZOR_DIR.ZO$ >NUL");
    run_line("DEL ZOR_DIR.ZO$ >nul");
    EXPECT_EQ(screen(), before);
}

TEST_F(ShellSession, ProgramsListingThroughRunCommand) {
    install_menu_files();
    image("C/ZORVANT/LISTING.EXE", "listing");
    type("CD ZORVANT\rLISTING\r");
    boot();
    EXPECT_TRUE(exists("C/ZORVANT/ZOR_DIR.ZO$"));
    EXPECT_EQ(rows(1, 5), (Rows{"C:\\>CD ZORVANT", "", "C:\\ZORVANT>LISTING", "C:\\ZORVANT>", ""}));
}

TEST_F(ShellSession, InstallationCopiesQuietly) {
    add_drive_a();
    image("A/ZORVANT.EXE", "exe");
    image("A/ZOR.EXE", "exe");
    image("A/ZORSAV.EXE", "exe");
    write("C/ZORVANT/GO.BAT", "go");
    ASSERT_EQ(machine().files().select_drive(0), DosError::none);
    auto before = screen();
    run_line("copy ZOR*.* C:\\ZORVANT >nul");
    run_line("copy c:\\zorvant\\go.bat c:\\zorvant\\games\\go.bat >nul");
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(read("C/ZORVANT/ZOR.EXE"), read("A/ZOR.EXE"));
    EXPECT_EQ(read("C/ZORVANT/ZORSAV.EXE"), read("A/ZORSAV.EXE"));
    EXPECT_EQ(read("C/ZORVANT/ZORVANT.EXE"), read("A/ZORVANT.EXE"));
    EXPECT_FALSE(exists("C/ZORVANT/GAMES/GO.BAT"));  // no such folder: refused, quietly

    ASSERT_EQ(machine().files().select_drive(2), DosError::none);
    ASSERT_EQ(machine().files().change_directory("\\ZORVANT"), DosError::none);
    std::string before_bytes = *read("C/ZORVANT/ZOR.EXE");
    run_line("copy ZOR*.* C:\\ZORVANT");
    EXPECT_EQ(rows(1, 3),
              (Rows{"ZOR.EXE", "File cannot be copied onto itself", "        0 file(s) copied"}));
    EXPECT_EQ(read("C/ZORVANT/ZOR.EXE"), before_bytes);
}

TEST_F(ShellSession, TypeShowsTheFile) {
    write("C/NOTE.TXT", "line one\r\nline two\r\n");
    type("TYPE NOTE.TXT\r");
    boot();
    EXPECT_EQ(rows(1, 6), (Rows{"C:\\>TYPE NOTE.TXT", "line one", "line two", "", "C:\\>", ""}));
}

TEST_F(ShellSession, RedirectionIntoFilesAndFromThem) {
    run_line("echo one>OUT.TXT");
    run_line("echo two >>OUT.TXT");
    run_line("echo three >> out.txt");
    EXPECT_EQ(read("C/OUT.TXT"), "one\r\ntwo \r\nthree \r\n");
    write("C/IN.TXT", "b\r\nC\r\na\r\n");
    run_line("SORT < IN.TXT > SORTED.TXT");
    EXPECT_EQ(read("C/SORTED.TXT"), "a\r\nb\r\nC\r\n");
    run_line("TYPE IN.TXT | SORT /R > SORTED.TXT");
    EXPECT_EQ(read("C/SORTED.TXT"), "C\r\nb\r\na\r\n");
    EXPECT_EQ(row(1), "");
}

// A pipe typed without blanks ends the file name before it, as it ends a
// command word.
TEST_F(ShellSession, APipeRightAfterARedirectionEndsItsFileName) {
    write("C/IN.TXT", "pear\r\napple\r\n");
    type("ECHO HI >OUT.TXT|SORT\rTYPE IN.TXT|SORT>SORTED.TXT|SORT\r");
    boot();
    EXPECT_EQ(rows(1, 6), (Rows{"C:\\>ECHO HI >OUT.TXT|SORT", "",
                                "C:\\>TYPE IN.TXT|SORT>SORTED.TXT|SORT", "", "C:\\>", ""}));
    EXPECT_EQ(read("C/OUT.TXT"), "HI \r\n");
    EXPECT_EQ(read("C/SORTED.TXT"), "apple\r\npear\r\n");
}

TEST_F(ShellSession, BatchFileWithEchoOffParametersAndLabels) {
    write("C/TEST.BAT",
          "@echo off\r\n"
          ": *****************************************\r\n"
          "rem nothing | here > NOWHERE\r\n"
          "echo Hello %1 and %2\r\n"
          "echo.\r\n"
          "echo %0 done 100%%\r\n");
    type("test World\r");
    boot();
    EXPECT_EQ(rows(1, 6),
              (Rows{"C:\\>test World", "Hello World and", "", "test done 100%", "C:\\>", ""}));
    EXPECT_FALSE(exists("C/NOWHERE"));
}

TEST_F(ShellSession, EchoOnShowsEachLineAfterThePrompt) {
    write("C/ON.BAT", "echo hi\r\n@echo quiet\r\n");
    type("ON\r");
    boot();
    EXPECT_EQ(rows(1, 8), (Rows{"C:\\>ON", "", "C:\\>echo hi", "hi", "quiet", "", "C:\\>", ""}));
}

TEST_F(ShellSession, CallReturnsAndChainingDoesNot) {
    write("C/A.BAT", "@echo off\r\necho A1\r\ncall B\r\necho A2\r\nC %1\r\necho A3\r\n");
    write("C/B.BAT", "echo B\r\n");
    write("C/C.BAT", "echo C %1\r\n");
    type("A x\r");
    boot();
    EXPECT_EQ(rows(1, 6), (Rows{"C:\\>A x", "A1", "B", "A2", "C x", "C:\\>"}));
}

TEST_F(ShellSession, KeystrokesInTheBufferRunAsTyped) {
    write("C/MYGAME.BAT", "@echo off\r\necho started\r\n");
    for (char c : std::string_view("MYGAME\r")) {
        machine().keyboard().push(Keystroke{static_cast<std::uint8_t>(c), 0});
    }
    boot();
    EXPECT_EQ(rows(1, 3), (Rows{"C:\\>MYGAME", "started", "C:\\>"}));
}

TEST_F(ShellSession, ProgramHandsOverThroughTheKeyboardBuffer) {
    write("C/MYGAME.BAT", "@echo off\r\necho started\r\n");
    image("C/HAND.EXE", "hand");
    type("HAND\r");
    boot();
    EXPECT_EQ(rows(1, 4), (Rows{"C:\\>HAND", "C:\\>MYGAME", "started", "C:\\>"}));
}

TEST_F(ShellSession, PromptAppearsWhereTheProgramLeftTheCursor) {
    image("C/PARK.COM", "park");
    image("C/ARGS.EXE", "args");
    type("PARK\rARGS  a  b\r");
    boot();
    EXPECT_EQ(row(10), "    C:\\>ARGS  a  b");
    EXPECT_EQ(row(11), "[  a  b]");
    EXPECT_EQ(row(12), "C:\\>");
}

TEST_F(ShellSession, BadCommandAndLineEditing) {
    type("FOO\rECHX\bO hi\rDEL\x03");
    boot();
    EXPECT_EQ(rows(1, 8), (Rows{"C:\\>FOO", "Bad command or file name", "", "C:\\>ECHO hi", "hi",
                                "", "C:\\>DEL^C", "C:\\>"}));
}

TEST_F(ShellSession, ProgramSearchOrder) {
    struct Case {
        std::vector<std::string> files;  // below C/
        std::string command;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{"P1.COM", "P1.EXE", "P1.BAT"}, "P1", "COM"},
        {{"P2.EXE", "P2.BAT"}, "p2", "EXE"},
        {{"P3.BAT"}, "P3", "BAT"},
        {{"P4.COM", "P4.EXE"}, "P4.EXE", "EXE"},
        {{"ZORVANT/P5.COM", "P5.BAT"}, "P5", "BAT"},  // the current directory first
        {{"ZORVANT/P6.EXE"}, "P6", "EXE"},            // then PATH
        {{"P7.COM", "ZORVANT/P7.EXE"}, "\\ZORVANT\\P7", "EXE"},
        {{"ZORVANT/P8.EXE"}, "\\P8", "Bad command or file name"},
        {{"P9.TXT"}, "P9", "Bad command or file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (const std::string& file : c.files) {
            std::string extension = file.substr(file.size() - 3);
            if (extension == "BAT") {
                write("C/" + file, "@echo BAT\r\n");
            } else if (extension == "TXT") {
                write("C/" + file, "text");
            } else {
                image("C/" + file, extension == "COM" ? "com" : "exe");
            }
        }
        machine().clear_screen();
        run_line(c.command);
        EXPECT_EQ(row(1), c.shown);
    }
}

TEST_F(ShellSession, DriveChange) {
    add_drive_a();
    type("A:\rQ:\r");
    boot();
    EXPECT_EQ(rows(1, 6),
              (Rows{"C:\\>A:", "", "A:\\>Q:", "Invalid drive specification", "", "A:\\>"}));
}

TEST_F(ShellSession, AutoexecRunsFirstAndExitEndsTheSession) {
    write("C/AUTOEXEC.BAT", "@echo off\r\necho booted\r\n");
    type("EXIT\rECHO never\r");
    boot();
    EXPECT_EQ(rows(1, 3), (Rows{"booted", "C:\\>EXIT", ""}));
    EXPECT_EQ(feeder.keys.size(), std::string_view("ECHO never\r").size());
}

TEST_F(ShellSession, PathAndSet) {
    write("C/SHOW.BAT", "@echo off\r\necho [%GREETING%]\r\n");
    type("PATH\rPATH ;\rPATH\rSET GREETING=hello there\rSHOW\rSET\r");
    boot();
    EXPECT_EQ(rows(1, 13), (Rows{"C:\\>PATH", "PATH=C:\\ZORVANT", "", "C:\\>PATH ;", "",
                                 "C:\\>PATH", "No Path", "", "C:\\>SET GREETING=hello there", "",
                                 "C:\\>SHOW", "[hello there]", "C:\\>SET"}));
    bool listed = false;
    for (int number = 14; number <= 18; ++number) {
        listed = listed || row(number) == "GREETING=hello there";
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(machine().environment("PATH").value_or(""), "");
}

TEST_F(ShellSession, IfConditions) {
    write("C/GO.BAT", "@echo off\r\n");
    write("C/ZORVANT/ZOR.CFG", "x");
    struct Case {
        std::string line, shown;
    };
    const std::vector<Case> cases = {
        {"IF EXIST GO.BAT ECHO yes", "yes"},
        {"IF NOT EXIST GO.BAT ECHO no", ""},
        {"IF EXIST NOPE.BAT ECHO yes", ""},
        {"if not exist nope.bat echo no", "no"},
        {"IF EXIST *.BAT ECHO wild", "wild"},
        {"IF EXIST ZORVANT\\NUL ECHO folder", "folder"},
        {"IF EXIST NOFOLDER\\NUL ECHO folder", ""},
        {"IF EXIST ZORVANT ECHO folder", ""},  // a folder is no file
        {"IF a==a ECHO same", "same"},
        {"IF a==A ECHO same", ""},
        {"IF NOT a==b ECHO differ", "differ"},
        {"IF ==GAMES ECHO empty", ""},
        {"IF ERRORLEVEL 0 ECHO always", "always"},
        {"IF ERRORLEVEL 1 ECHO never", ""},
        {"IF EXIST GO.BAT IF NOT EXIST X ECHO nested", "nested"},
        {"IF EXIST GO.BAT", "Syntax error"},
        {"IF a=b ECHO x", "Syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        machine().clear_screen();
        run_line(c.line);
        EXPECT_EQ(row(1), c.shown);
    }
}

TEST_F(ShellSession, GotoAndShift) {
    write("C/G.BAT",
          "@echo off\r\ngoto skip\r\necho skipped\r\n:SKIP\r\necho %1\r\nshift\r\necho %0 %1\r\n"
          "goto nowhere\r\necho after\r\n");
    type("G a b\r");
    boot();
    EXPECT_EQ(rows(1, 5), (Rows{"C:\\>G a b", "a", "a b", "Label not found", "C:\\>"}));
}

TEST_F(ShellSession, EchoOffAtThePromptHidesIt) {
    type("ECHO OFF\rECHO\rECHO ON\rECHO\r");
    boot();
    EXPECT_EQ(rows(1, 8), (Rows{"C:\\>ECHO OFF", "ECHO", "ECHO is off", "ECHO ON", "", "C:\\>ECHO",
                                "ECHO is on", ""}));
}

TEST_F(ShellSession, ClsLeavesThePromptAtTheTop) {
    type("ECHO x\rCLS\r");
    boot();
    EXPECT_EQ(rows(1, 2), (Rows{"C:\\>", ""}));
}

TEST_F(ShellSession, BatchLinesAreReadAfreshByPosition) {
    const std::string start = "@echo off\r\ncopy NEXT.TXT SELF.BAT >nul\r\n";
    write("C/SELF.BAT", start + "echo old\r\n");
    write("C/NEXT.TXT", start + "echo new\r\n");
    write("C/GONE.BAT", "@echo off\r\ndel GONE.BAT\r\necho after\r\n");
    type("SELF\rGONE\r");
    boot();
    EXPECT_EQ(rows(1, 5), (Rows{"C:\\>SELF", "new", "C:\\>GONE", "Batch file missing", "C:\\>"}));
}

TEST_F(ShellSession, BatchLineEndsAndCtrlZ) {
    write("C/LF.BAT", "@echo off\necho one\n\necho two");
    write("C/EOF.BAT",
          "@echo off\r\necho shown\r\n\x1A"
          "echo hidden\r\n");
    type("LF\rEOF\r");
    boot();
    EXPECT_EQ(rows(1, 6), (Rows{"C:\\>LF", "one", "two", "C:\\>EOF", "shown", "C:\\>"}));
}

TEST_F(ShellSession, RedirectionErrorsRunNothing) {
    add_drive_a();
    write("C/GO.BAT", "go");
    run_line("echo text > A:\\OUT.TXT");
    run_line("sort < MISSING.TXT");
    run_line("del GO.BAT > \\NOWHERE\\OUT.TXT");
    run_line("echo a | | sort");
    EXPECT_EQ(rows(1, 4), (Rows{"File creation error", "File not found", "File creation error",
                                "Syntax error"}));
    EXPECT_TRUE(exists("C/GO.BAT"));
    EXPECT_FALSE(exists("A/OUT.TXT"));
}

// A user who presses Ctrl+C twice while a batch file loops without ever
// asking for input: the front end's turn between batch lines lets it in.
class CtrlCWhileBusy : public KeyFeeder {
  public:
    void on_busy(Machine& machine) override {
        ++busy_turns;
        if (busy_turns == 50 || busy_turns == 100) {
            machine.keyboard().push({3, 0x2E});
        }
    }
    int busy_turns = 0;
};

TEST_F(ShellSession, CtrlCAsksToEndALoopingBatchFile) {
    write("C/LOOP.BAT", "@echo off\r\n:A\r\nGOTO A\r\n");
    CtrlCWhileBusy user;
    for (char c : std::string_view("LOOP\rNY")) {
        user.keys.push_back({static_cast<std::uint8_t>(c), 0});
    }
    machine().set_front_end(&user);
    try {
        Shell(machine()).run_session("");
    } catch (const MachineHalt&) {
    }
    EXPECT_EQ(user.busy_turns, 100);
    EXPECT_EQ(rows(1, 6), (Rows{"C:\\>LOOP", "^C", "Terminate batch job (Y/N)? N", "^C",
                                "Terminate batch job (Y/N)? Y", "C:\\>"}));
}

}  // namespace
}  // namespace zv::pc::test
