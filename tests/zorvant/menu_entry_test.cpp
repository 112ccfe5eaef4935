// The make command: the entry batch file byte for byte, its screens, the
// overwrite question, missing words, names DOS cannot use (paths, devices,
// read-only entries, wildcard programs), and the hand-over to the menu
// program.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "batch_text.h"
#include "expected_screens.h"
#include "menu_probe.h"
#include "screen_check.h"
#include "support/host_tree.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

// This header is not given the placeholder time. Tests that make several entries on one PC
// therefore mask both sides before comparing, as the clock moves on between the entries.
const std::string header = batch_header();

// The lines after the program line, back to the main menu.
const std::string back_to_main = "cd\\\r\nC:\r\ncd\\ZORVANT\r\nGO\r\n";

struct MakeEntry : ::testing::Test {
    MakeEntry() {
        pc.install_system();
        replace_menu_program(pc);
        pc.add_drive('D');
        pc.set_current("C:\\ZORVANT");
    }
    // Runs the tool with the words, letting the pauses pass before each key;
    // the screen of each key wait is captured before its key answers it.
    void make(const std::string& tail, const std::vector<std::string>& answers = {"Enter"}) {
        // All the snapshots are created before the first capture, because capture is handed a
        // snapshot that is filled only during run. Growing the vector step by step could move its
        // elements and leave earlier captures pointing at freed memory.
        shots.assign(answers.size(), Snapshot{});
        for (std::size_t i = 0; i < answers.size(); ++i) {
            pc.wait(30);
            capture(pc, shots[i]);
            pc.key(answers[i]);
        }
        // Lets the pauses after the last key pass as well, so that the run reaches its end.
        pc.wait(30);
        outcome = pc.run("zorvant", tail);
    }
    // The screen at the last key wait, not the one at the end of the run. answers must not be
    // empty, as back() needs an element.
    const Snapshot& waiting() const { return shots.back(); }
    TestPc pc;
    std::vector<Snapshot> shots;
    pc::ProgramOutcome outcome;
};

// Rows 5 and 6, shared by the screens that name where the entry goes. directory_text comes without
// its leading backslash, which is added here: ZORVANT\GAMES is shown as \ZORVANT\GAMES.
ExpectedScreen destination(const std::string& directory_text) {
    return {
        {5, {{"Logging on to the Zorvant drive    .... [", 7}, {"C:", 14}, {"]", 7}}},
        {6,
         {{"Changing to the Zorvant directory  .... [", 7}, {"\\" + directory_text, 14}, {"]", 7}}},
    };
}

// The complete screen at the final key wait after an entry was made. name is given without an
// extension; MYGAME is shown as MYGAME.BAT.
ExpectedScreen entry_written(const std::string& name, const std::string& directory_text) {
    return working_banner() + destination(directory_text) +
           ExpectedScreen{
               {7,
                {{"Creating your new Zorvant file     .... [", 7}, {name + ".BAT", 14}, {"]", 7}}},
               {11, {{"DONE!", 15}}},
               {15,
                {{"At any DOS prompt you can type ", 7}, {"GO", 14}, {" or ", 7}, {"GAMES", 14}}},
               {16, {{"& it will display an ", 7}, {"Zorvant ", 14}, {"MAGIC MENU", 9}}},
               {19, {{"press any key to continue", 15}}},
           };
}

// The tool shows this screen not only for a missing program but also for entry names it refuses
// and for read-only files. It then repeats the drive, directory and program as typed in upper
// case, even when these are correct.
ExpectedScreen program_not_found(const std::string& drive, const std::string& directory,
                                 const std::string& program) {
    return warning_banner() +
           ExpectedScreen{
               {10,
                {{"I ", 7},
                 {"could not", 15},
                 {" find a ", 7},
                 {"'BAT'", 15},
                 {" ,", 7},
                 {"'COM'", 15},
                 {" or ", 7},
                 {"'EXE'", 15},
                 {" file named   [", 7},
                 {program, 14},
                 {"]", 7}}},
               {12, {{"on the  [", 7}, {drive + ":", 14}, {"]  drive", 7}}},
               {13, {{"within the [", 7}, {"\\" + directory, 14}, {"]  directory", 7}}},
               {15, {{"Please re-check file name, drive & directory of your program", 7}}},
               {17, {{"At least one of your input values is wrong", 7}}},
               {19, {{"Make sure you have typed VALID drive & directory names", 7}}},
               {21, {{"press any key to continue", 15}}},
           };
}

// The directory is fixed to ZORVANT, so this fits only entries made in the main directory.
ExpectedScreen overwrite_question(const std::string& name) {
    return working_banner() + destination("ZORVANT") +
           ExpectedScreen{
               {7, {{dash_rule, 6}}},
               {9,
                {{"WARNING ", 4},
                 {"--- There is an EXISTING [", 7},
                 {name + ".BAT", 14},
                 {"]", 7}}},
               {11, {{dash_rule, 6}}},
               {15,
                {{"press (", 7},
                 {"A", 15},
                 {") to ", 7},
                 {"ABORT", 15},
                 {" making the NEW batch file.", 7}}},
               {16,
                {{"press ", 7},
                 {"any other key", 15},
                 {" to ", 7},
                 {"OVERWRITE", 15},
                 {" the existing file.", 7}}},
           };
}

TEST_F(MakeEntry, AnExeProgramGivesTheFourteenLines) {
    pc.write_file("D:\\GAMES\\MYGAME\\PLAY.EXE", "program");
    // The last word is typed in lower case and expected as /S, so the tool turns its words to
    // upper case. The entry changes to drive D and the directory, starts the program, and then
    // takes the four lines back to the main menu.
    make(" MYGAME D GAMES\\MYGAME PLAY /s");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"),
              header + "D:\r\ncd\\GAMES\\MYGAME\r\nPLAY /S\r\n" + back_to_main);
    EXPECT_TRUE(screen_is(waiting(), entry_written("MYGAME", "ZORVANT")));
    EXPECT_EQ(waiting().cursor_row, 21);
    EXPECT_FALSE(waiting().cursor_visible);
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
    // Cleared before the hand-over.
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), {}));
}

TEST_F(MakeEntry, TheExePathSearchedForIsPrintedWhereDosLeftTheCursor) {
    pc.machine().clear_screen();
    // Puts a command line on row 1 and leaves the cursor at the start of row 2, as DOS would after
    // Enter. The searched path has to appear there, without the screen being cleared first.
    pc.machine().print_line("C:\\ZORVANT>zorvant mygame d games\\mygame none");
    Snapshot pausing;
    capture(pc, pausing);  // the first poll: in the pause before the not-found screen
    make(" MYGAME D GAMES\\MYGAME NONE");
    EXPECT_TRUE(
        screen_is(pausing, {
                               {1, {{"C:\\ZORVANT>zorvant mygame d games\\mygame none", 7}}},
                               {2, {{"D:\\GAMES\\MYGAME\\NONE.EXE", 7}}},
                           }));
    // By the key wait the warning screen has replaced the printed path. No entry is left behind,
    // yet the menu program is still started.
    EXPECT_TRUE(screen_is(waiting(), program_not_found("D", "GAMES\\MYGAME", "NONE")));
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\MYGAME.BAT"));
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
}

TEST_F(MakeEntry, ABatchProgramIsCalledEvenWithAnExeBesideIt) {
    pc.write_file("D:\\GAMES\\MYGAME\\PLAY.EXE", "program");
    pc.write_file("D:\\GAMES\\MYGAME\\PLAY.BAT", "@echo off\r\n");
    // The .BAT file wins over the .EXE file of the same name. CALL is needed because DOS does not
    // return from a batch file started without it, so the lines back to the menu would not be
    // reached.
    make(" MYGAME D GAMES\\MYGAME PLAY /S");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"),
              header + "D:\r\ncd\\GAMES\\MYGAME\r\nCALL PLAY /S\r\n" + back_to_main);
}

TEST_F(MakeEntry, AComProgramEvenAnEmptyOneIsFound) {
    // Being there is what counts, not the size: a COM file of zero bytes is still accepted as the
    // program.
    pc.write_file("D:\\TOOLS\\EDIT.COM", "");
    make(" edit d tools edit");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\EDIT.BAT"),
              header + "D:\r\ncd\\TOOLS\r\nEDIT\r\n" + back_to_main);
}

TEST_F(MakeEntry, EmptyParametersLeaveNoTraceAndAFifthIsDropped) {
    pc.write_file("D:\\G\\P.EXE", "program");
    // Each single blank ends a word, so two in a row enclose an empty parameter, which still takes
    // one of the four places. In E3 the four blanks stand for three empty parameters, and X is the
    // fourth and is kept. E2 has seven, of which 5, 6 and 7 are dropped. E4 shows that no blank
    // trails the program name.
    const struct {
        const char* name;
        const char* parameters;
        const char* line;
    } cases[] = {
        {"E1", " A  C", "P A C"},
        {"E2", " 1 2 3 4 5 6 7", "P 1 2 3 4"},
        {"E3", "    X", "P X"},
        {"E4", "", "P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(std::string(" ") + c.name + " D G P" + c.parameters);
        EXPECT_EQ(masked_time(pc.read_file(std::string("C:\\ZORVANT\\") + c.name + ".BAT")),
                  masked_time(header + "D:\r\ncd\\G\r\n" + c.line + "\r\n" + back_to_main));
        forget_menu_start(pc);
    }
}

TEST_F(MakeEntry, InTheGameDirectoryTheEntryGoesThereAndBackToTheGameMenu) {
    pc.write_file("D:\\GAMES\\MYGAME\\PLAY.EXE", "program");
    // The current directory decides both where the entry is written and which menu it returns to:
    // here the last line is GO GAMES instead of GO.
    pc.set_current("C:\\ZORVANT\\GAMES");
    make(" MYGAME D GAMES\\MYGAME PLAY");
    EXPECT_EQ(
        pc.read_file("C:\\ZORVANT\\GAMES\\MYGAME.BAT"),
        header + "D:\r\ncd\\GAMES\\MYGAME\r\nPLAY\r\ncd\\\r\nC:\r\ncd\\ZORVANT\r\nGO GAMES\r\n");
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\MYGAME.BAT"));
    EXPECT_TRUE(screen_is(waiting(), entry_written("MYGAME", "ZORVANT\\GAMES")));
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT\\GAMES");
}

TEST_F(MakeEntry, OutsideTheGameDirectoryEvenBelowItTheMainMenuIsUsed) {
    pc.write_file("D:\\G\\P.EXE", "program");
    pc.make_directory("C:\\ZORVANT\\GAMES\\OLD");
    // Only C:\ZORVANT\GAMES itself counts as the game directory. One level below it the entry goes
    // to C:\ZORVANT, not to the current directory.
    pc.set_current("C:\\ZORVANT\\GAMES\\OLD");
    make(" MYGAME D G P");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"),
              header + "D:\r\ncd\\G\r\nP\r\n" + back_to_main);
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GAMES\\OLD\\MYGAME.BAT"));
}

TEST(MakeEntryPlace, TheWayBackComesFromZorCfg) {
    TestPc pc;
    // The settings name drive E and MENUS while the system lies in C:\ZORVANT. The entry is still
    // written to the current game directory, and only its closing lines follow ZOR.CFG. The
    // fixture installs other settings, so this test sets up its own PC.
    pc.install_system("E\r\nMENUS\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    replace_menu_program(pc);
    pc.add_drive('D');
    pc.write_file("D:\\G\\P.EXE", "program");
    pc.set_current("C:\\ZORVANT\\GAMES");
    pc.wait(30);
    pc.key("Enter");
    pc.wait(30);
    pc.run("zorvant", " X D G P");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\X.BAT"),
              header + "D:\r\ncd\\G\r\nP\r\ncd\\\r\nE:\r\ncd\\MENUS\r\nGO GAMES\r\n");
}

TEST_F(MakeEntry, AnExistingEntryIsKeptOnAbort) {
    pc.write_file("D:\\G\\P.EXE", "program");
    pc.write_file("C:\\ZORVANT\\MYGAME.BAT", "old entry\r\n");
    pc.write_file("C:\\ZORVANT\\MYGAME.BAK", "older entry\r\n");
    for (const char* answer : {"a", "A"}) {
        SCOPED_TRACE(answer);
        // One answer is enough: after an abort there is no second key wait, so waiting() is the
        // overwrite question.
        make(" MYGAME D G P", {answer});
        EXPECT_TRUE(screen_is(waiting(), overwrite_question("MYGAME")));
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), "old entry\r\n");
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAK"), "older entry\r\n");
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        // Handed over at once, the question still on the screen.
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), overwrite_question("MYGAME")));
        forget_menu_start(pc);
    }
}

TEST_F(MakeEntry, AnyOtherKeyKeepsTheFormerEntryAsTheBackup) {
    pc.write_file("D:\\G\\P.EXE", "program");
    // Enter, a function key, Esc and a letter all count as consent. The former backup varies along
    // with them: some text, none, an empty file and other text. Whatever it was, the old entry
    // takes its place.
    const struct {
        const char* answer;
        const char* former_backup;  // nullptr: none
    } cases[] = {{"Enter", "older entry\r\n"}, {"F1", nullptr}, {"Esc", ""}, {"x", "older\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        pc.write_file("C:\\ZORVANT\\MYGAME.BAT", "old entry\r\n");
        // Clears the backup left by the previous pass, so that the nullptr case really starts
        // without one.
        std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "MYGAME.BAK");
        if (c.former_backup != nullptr) {
            pc.write_file("C:\\ZORVANT\\MYGAME.BAK", c.former_backup);
        }
        // The first key answers the overwrite question and the second the wait on the finished
        // screen, so shots[0] and waiting() are two different screens.
        make(" MYGAME D G P", {c.answer, "Enter"});
        EXPECT_TRUE(screen_is(shots[0], overwrite_question("MYGAME")));
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAK"), "old entry\r\n");
        EXPECT_EQ(masked_time(pc.read_file("C:\\ZORVANT\\MYGAME.BAT")),
                  masked_time(header + "D:\r\ncd\\G\r\nP\r\n" + back_to_main));
        // The working screen is drawn again before the new entry is made.
        EXPECT_TRUE(screen_is(waiting(), entry_written("MYGAME", "ZORVANT")));
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        forget_menu_start(pc);
    }
}

TEST_F(MakeEntry, MissingWordsShowTheMessageAndOneHelpScreen) {
    // The program exists, so the refusal can only come from the words. In the last two tails a
    // double blank leaves the drive or the directory empty, and an empty word counts as missing
    // even though a later one is given.
    pc.write_file("D:\\GAMES\\PLAY.EXE", "program");
    pc.add_drive('A');
    pc.set_current("A:\\");
    for (const char* tail :
         {" MYGAME D GAMES", " MYGAME D", " MYGAME", " MYGAME  GAMES PLAY", " MYGAME D  PLAY"}) {
        SCOPED_TRACE(tail);
        make(tail);
        EXPECT_TRUE(screen_is(waiting(), not_enough_parameters()));
        // The help follows with the hint: started from drive A.
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(true)));
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\MYGAME.BAT"));
        // Missing words end on the help screen. This is unlike a program that is not found, after
        // which the menu program is started.
        EXPECT_EQ(menu_started(pc), std::nullopt);
    }
}

TEST_F(MakeEntry, AKeyDuringAPauseOfTheMessageAnswersItsWait) {
    // make is not used here, since it waits before its first key and the key would no longer fall
    // into the pause. If the key were lost, the run would stay at the message and not reach the
    // help.
    pc.key("x");  // lands in the first pause and stays for the wait
    pc.wait(1);
    outcome = pc.run("zorvant", " MYGAME");
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(false)));
}

TEST_F(MakeEntry, ANameWithAPathOrDriveMakesNoFileAnywhere) {
    pc.write_file("D:\\G\\P.EXE", "program");
    // From C:\ZORVANT the names ..\X and \X both lead to this file. It must neither be overwritten
    // nor renamed to X.BAK. The checks below cover the places the other names could reach, such as
    // D:\X.BAT for D:X.
    pc.write_file("C:\\X.BAT", "not an entry\r\n");
    for (const char* name : {"..\\X", "\\X", "C:X", "D:X", "X/Y", "X*", "X?", "..\\..\\X"}) {
        SCOPED_TRACE(name);
        make(std::string(" ") + name + " D G P");
        EXPECT_TRUE(screen_is(waiting(), program_not_found("D", "G", "P")));
        EXPECT_EQ(pc.read_file("C:\\X.BAT"), "not an entry\r\n");
        EXPECT_FALSE(pc.exists("C:\\X.BAK"));
        EXPECT_FALSE(pc.exists("D:\\X.BAT"));
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\X.BAT"));
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        forget_menu_start(pc);
    }
}

TEST_F(MakeEntry, ANameDosRefusesEndsOnTheNotFoundScreenThroughTheTrap) {
    pc.write_file("D:\\G\\P.EXE", "program");
    // A DOS name has at most one dot, so A.B.C cannot become a file. The program itself exists,
    // yet the screen is the one for a missing program.
    make(" A.B.C D G P");
    EXPECT_TRUE(screen_is(waiting(), program_not_found("D", "G", "P")));
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
}

// Drives C and D byte for byte; the menu stand-in's note is forgotten first.
std::map<char, HostTree> drives(TestPc& pc) {
    // The note lies on one of the drives compared and would show up as a difference. As this call
    // removes it, menu_started has to be asked before drives, not after.
    forget_menu_start(pc);
    return {{'C', host_tree(pc.host_folder('C'))}, {'D', host_tree(pc.host_folder('D'))}};
}

TEST_F(MakeEntry, AWildcardInTheDirectoryOrProgramIsNoProgram) {
    // Files each wildcard would match.
    pc.write_file("D:\\G\\P.BAT", "@echo off\r\n");
    pc.write_file("D:\\G\\P.EXE", "program");
    pc.write_file("D:\\G\\H\\P.COM", "program");
    const struct {
        const char* tail;
        const char* directory;
        const char* program;
    } cases[] = {
        {" MYGAME D G *", "G", "*"},       {" MYGAME D G ?", "G", "?"},
        {" MYGAME D G P?", "G", "P?"},     {" MYGAME D G *.*", "G", "*.*"},
        {" MYGAME D * P", "*", "P"},       {" MYGAME D G? P", "G?", "P"},
        {" MYGAME D G\\* P", "G\\*", "P"}, {" MYGAME D ?\\H P", "?\\H", "P"},
    };
    // One picture of the drives serves all the cases, since none of them may change anything.
    const std::map<char, HostTree> before = drives(pc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        make(c.tail);
        EXPECT_TRUE(screen_is(waiting(), program_not_found("D", c.directory, c.program)));
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        EXPECT_EQ(drives(pc), before);
    }
}

TEST_F(MakeEntry, ADeviceNameIsNoEntryNameWithOrWithoutExtension) {
    pc.write_file("D:\\G\\P.EXE", "program");
    // An extension does not turn a device into a file: CON.X and NUL.BAT are refused like CON and
    // NUL. The device numbers end at COM4 and LPT3, so COM5 and LPT4 make ordinary entries.
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"NUL", true},
        {"CON", true},
        {"AUX", true},
        {"PRN", true},
        {"COM1", true},
        {"COM2", true},
        {"COM3", true},
        {"COM4", true},
        {"LPT1", true},
        {"LPT2", true},
        {"LPT3", true},
        {"CLOCK$", true},
        {"CON.X", true},
        {"NUL.BAT", true},
        {"LPT1.TXT", true},
        // Names that only begin like a device are ordinary names.
        {"COM5", false},
        {"LPT4", false},
        {"CONS", false},
        {"NULL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken again for each case, because the accepted names leave their batch files on drive
        // C.
        const std::map<char, HostTree> before = drives(pc);
        make(std::string(" ") + c.name + " D G P");
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        const std::string entry = std::string("C:\\ZORVANT\\") + c.name + ".BAT";
        if (c.refused) {
            EXPECT_TRUE(screen_is(waiting(), program_not_found("D", "G", "P")));
            EXPECT_EQ(drives(pc), before);
        } else {
            EXPECT_TRUE(screen_is(waiting(), entry_written(c.name, "ZORVANT")));
            EXPECT_TRUE(pc.exists(entry));
            // The refused branch needs no such call, because drives has already removed the note
            // there.
            forget_menu_start(pc);
        }
    }
}

TEST_F(MakeEntry, AReadOnlyEntryOrBackupIsRefusedBeforeAnyFileChanges) {
    namespace fs = std::filesystem;
    pc.write_file("D:\\G\\P.EXE", "program");
    // A file of zero bytes still counts as an existing entry. A read-only backup is refused even
    // when there is no entry to back up.
    const struct {
        const char* what;
        const char* entry;   // MYGAME.BAT's bytes, or none
        const char* backup;  // MYGAME.BAK's bytes, or none
        const char* read_only;
    } cases[] = {
        {"entry", "@echo off\r\nOLD\r\n", nullptr, "MYGAME.BAT"},
        {"empty entry", "", nullptr, "MYGAME.BAT"},
        {"backup alone", nullptr, "backup", "MYGAME.BAK"},
        {"backup of an entry", "@echo off\r\nOLD\r\n", "backup", "MYGAME.BAK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous pass left, so that each case has only the files it names.
        pc.machine().files().remove("C:\\ZORVANT\\MYGAME.BAT");
        pc.machine().files().remove("C:\\ZORVANT\\MYGAME.BAK");
        if (c.entry != nullptr) {
            pc.write_file("C:\\ZORVANT\\MYGAME.BAT", c.entry);
        }
        if (c.backup != nullptr) {
            pc.write_file("C:\\ZORVANT\\MYGAME.BAK", c.backup);
        }
        const fs::path locked = pc.host_folder('C') / "ZORVANT" / c.read_only;
        fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
        const std::map<char, HostTree> before = drives(pc);
        // With the single default answer, waiting() is the first key wait. It has to be the
        // warning, so the refusal comes before any overwrite question.
        make(" MYGAME D G P");
        EXPECT_TRUE(screen_is(waiting(), program_not_found("D", "G", "P")));
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        EXPECT_EQ(drives(pc), before);
        // The content alone would not show whether the tool had lifted the write protection, so
        // the permission is checked as well.
        EXPECT_EQ(fs::status(locked).permissions() & fs::perms::owner_write, fs::perms::none);
        // Makes the file writable again, so that the next pass can remove it.
        fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace zv::test
