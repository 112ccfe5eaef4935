// Start-up and dispatch of the command tool: install state, repairs, the
// word-2 test, reserved names, and which drive and directory stay current.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "batch_text.h"
#include "expected_screens.h"
#include "screen_check.h"
#include "support/host_tree.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

std::size_t beeps(TestPc& pc) {
    std::size_t count = 0;
    for (const pc::SoundEvent& sound : pc.sounds()) {
        count += sound.kind == pc::SoundEvent::Kind::beep ? 1 : 0;
    }
    return count;
}

std::string current_directory(TestPc& pc, int drive) {
    return pc.machine().files().current_directory(drive).value;
}

// An installed system, with the tool started in C:\ZORVANT as ZORVANT.BAT
// runs it.
struct Installed : ::testing::Test {
    Installed() {
        pc.install_system();
        pc.set_current("C:\\ZORVANT");
    }
    TestPc pc;
};

ExpectedScreen reserved_name(const std::string& name) {
    return warning_banner() +
           ExpectedScreen{
               {9, {{"A few filenames are RESERVED for Zorvant:", 7}}},
               {11, {{"Anything which begins with 'ZOR'", 15}}},
               {12, {{"The names 'AUTOEXEC'  'GO'  'GAMES' CAN NOT be used as Zorvant Names", 15}}},
               {14, {{"I COULD NOT make an ZOR file called   [", 7}, {name, 15}, {"]", 7}}},
               {17, {{"       Please retry using another filename", 7}}},
               {22, {{"           Press any key to continue", 15}}},
           };
}

TEST_F(Installed, NoWordsShowTheParameterOverviewAndEndAtOnce) {
    const pc::ProgramOutcome outcome = pc.run("zorvant", "");
    EXPECT_EQ(outcome.exit_code, 0);
    const Snapshot shown = snapshot(pc.machine());
    EXPECT_TRUE(screen_is(shown, parameter_overview(false)));
    EXPECT_EQ(shown.cursor_row, 21);
    EXPECT_EQ(shown.cursor_column, 1);
}

TEST_F(Installed, HelpInAnyLetterCase) {
    for (const char* tail : {" HELP", " help", " hElP", "   help   "}) {
        SCOPED_TRACE(tail);
        pc.machine().clear_screen();
        pc.run("zorvant", tail);
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(false)));
    }
}

TEST_F(Installed, InstallHintOnlyWhenStartedFromDriveAOrB) {
    pc.add_drive('A');
    pc.add_drive('B');
    pc.add_drive('D');
    const struct {
        const char* start;
        bool hint;
    } cases[] = {{"A:\\", true}, {"B:\\", true}, {"C:\\", false}, {"D:\\", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        pc.set_current(c.start);
        pc.run("zorvant", " HELP");
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(c.hint)));
        pc.run("zorvant", "");
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), parameter_overview(c.hint)));
    }
}

TEST_F(Installed, ReservedNamesShowTheirScreenAndWaitForAKey) {
    for (const char* word : {"ZOR", "ZORTEST", "zorvant", "autoexec", "AutoExec", "GAMES", "go"}) {
        SCOPED_TRACE(word);
        const std::size_t beeps_before = beeps(pc);
        Snapshot waiting;
        pc.wait(5);
        capture(pc, waiting);
        pc.key("Enter");
        pc.run("zorvant", std::string(" ") + word + " C GAMES X");
        std::string name = word;
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_TRUE(screen_is(waiting, reserved_name(name)));
        EXPECT_EQ(waiting.cursor_row, 21);
        EXPECT_FALSE(waiting.cursor_visible);
        EXPECT_EQ(beeps(pc), beeps_before + 1);
        // end_run leaves the screen as it was.
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), reserved_name(name)));
    }
}

TEST_F(Installed, OnlyTheExactWordGoIsReserved) {
    // GOOD goes to the make command, which looks for C:\GAMES\GOOD and does
    // not find it.
    Snapshot waiting;
    pc.wait(30);
    capture(pc, waiting);
    pc.key("Enter");
    pc.wait(5);
    pc.run("zorvant", " GOOD C GAMES GOOD");
    EXPECT_EQ(waiting.text[9].substr(0, 24), "I could not find a 'BAT'");
}

TEST_F(Installed, ALongWordTwoStopsEveryCommand) {
    for (const char* command : {"HELP", "INSTALL", "DEL", "CFG", "MYGAME"}) {
        SCOPED_TRACE(command);
        const std::string tail = std::string(" ") + command + " ABCDEFGHI";
        Snapshot waiting;
        pc.wait(10);
        capture(pc, waiting);
        pc.key("x");
        const std::size_t beeps_before = beeps(pc);
        pc.run("zorvant", tail);
        EXPECT_TRUE(screen_is(waiting, create_problem(command, tail)));
        EXPECT_EQ(beeps(pc), beeps_before + 2);
        // The help follows, without the hint: the drive is not asked yet.
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(false)));
    }
}

TEST_F(Installed, AWordTwoOfEightCharactersPasses) {
    pc.run("zorvant", " help ABCDEFGH");
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(false)));
}

TEST_F(Installed, TheCommandTailIsShownAsTyped) {
    const std::string tail = " Help   abcdefghij";  // word 2 empty, word 4 too long: passes
    pc.run("zorvant", tail);
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(false)));
    const std::string typed = " Help AbcdEfghiJ extra";
    Snapshot waiting;
    pc.wait(10);
    capture(pc, waiting);
    pc.key("Enter");
    pc.run("zorvant", typed);
    EXPECT_TRUE(screen_is(waiting, create_problem("HELP", typed)));
}

TEST_F(Installed, TheCurrentDriveStaysAndDriveCIsSetToTheInstallDirectory) {
    pc.add_drive('A');
    pc.make_directory("C:\\TEMP");
    pc.set_current("C:\\TEMP");
    pc.set_current("A:\\");
    pc.run("zorvant", " HELP");
    EXPECT_EQ(pc.machine().files().current_drive(), 0);
    EXPECT_EQ(current_directory(pc, 2), "ZORVANT");
}

TEST_F(Installed, TheGameDirectoryStaysCurrentWhenStartedThere) {
    for (const char* start : {"C:\\ZORVANT\\GAMES", "C:\\ZORVANT\\GAMES\\OLD"}) {
        SCOPED_TRACE(start);
        pc.make_directory("C:\\ZORVANT\\GAMES\\OLD");
        pc.set_current(start);
        pc.run("zorvant", " HELP");
        EXPECT_EQ(current_directory(pc, 2),
                  std::string(start) == "C:\\ZORVANT\\GAMES" ? "ZORVANT\\GAMES" : "ZORVANT");
    }
}

// The batch files as the repair writes them, at the clock's time.
const std::string header = batch_header();
const std::string tool_header = batch_header("09:00:00", true);

TEST(Repair, EachMissingBatchFileIsWrittenAgainWithTheFixedPlace) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"GO.BAT", header + "C:\r\ncd\\ZORVANT\r\nZOR %1\r\n"},
        {"ZORVANT.BAT", tool_header + "C:\\ZORVANT\\ZORVANT.EXE %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n"},
        {"GAMES.BAT", header + "C:\r\ncd\\ZORVANT\r\ngo GAMES\r\n"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("C:\\ZORVANT\\") + c.name;
        for (bool empty : {false, true}) {
            SCOPED_TRACE(path + (empty ? " empty" : " missing"));
            TestPc pc;
            // The configuration names another place: the repair does not read it.
            pc.install_system("D\r\nMENUS\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
            const auto before_go = pc.read_file("C:\\ZORVANT\\GO.BAT");
            if (empty) {
                pc.write_file(path, "");
            } else {
                std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / c.name);
            }
            pc.set_current("C:\\ZORVANT");
            pc.wait(1);  // reading the clock is a poll: the script must not be used up
            pc.run("zorvant", " HELP");
            EXPECT_EQ(pc.read_file(path), c.bytes);
            EXPECT_TRUE(screen_is(snapshot(pc.machine()), command_line_help(false)));
            if (std::string(c.name) != "GO.BAT") {
                EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GO.BAT"), before_go);
            }
        }
    }
}

TEST(Repair, AFailureBeforeTheTrapIsArmedEndsWithALineNamingTheStep) {
    TestPc pc;
    pc.install_system();
    std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "GO.BAT");
    pc.add_drive('C', true);  // the same folder, now read-only
    pc.set_current("C:\\ZORVANT");
    pc.wait(1);
    const pc::ProgramOutcome outcome = pc.run("zorvant", " HELP");
    EXPECT_EQ(outcome.message, "Permission denied (70) at 7");
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GO.BAT"));
}

// The damage an installation may have that the start-up cannot mend itself.
struct Damage {
    const char* what;
    std::function<void(TestPc&)> apply;
    bool configuration_lost;  // ZOR.CFG cannot be read
};
const Damage damages[] = {
    {"ZOR.EXE missing",
     [](TestPc& pc) { std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "ZOR.EXE"); },
     false},
    {"ZORVANT.EXE empty", [](TestPc& pc) { pc.write_file("C:\\ZORVANT\\ZORVANT.EXE", ""); }, false},
    {"ZOR.CFG of four lines",
     [](TestPc& pc) {
         pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n");
     },
     true},
};
const std::string settings = "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n3\r\n";

// An installed system with settings of its own, damaged, and the
// distribution disk in drive A.
void damaged_system(TestPc& pc, const Damage& damage) {
    pc.install_system(settings);
    damage.apply(pc);
    pc.add_drive('A');
    pc.write_program_images("A:\\");
}

TEST(DamagedInstallation, FromAnotherDriveNoWordsOrInstallInstallAgain) {
    for (const Damage& damage : damages) {
        for (const char* tail : {"", " INSTALL"}) {
            SCOPED_TRACE(std::string(damage.what) + ", words:" + tail);
            TestPc pc;
            damaged_system(pc, damage);
            // A batch file missing as well: repaired first, all the same.
            std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "GO.BAT");
            pc.set_current("A:\\");
            Snapshot prompt;
            pc.wait(1);  // past the repair, whose clock reading is a poll
            capture(pc, prompt);
            pc.key("Enter");
            pc.wait(30);
            const pc::ProgramOutcome outcome = pc.run("zorvant", tail);
            EXPECT_EQ(outcome.message, "");
            EXPECT_TRUE(screen_is(prompt, installation_prompt(false)));
            for (const char* name : {"ZORVANT.EXE", "ZOR.EXE", "ZORSAV.EXE"}) {
                EXPECT_EQ(pc.read_file(std::string("C:\\ZORVANT\\") + name),
                          pc.read_file(std::string("A:\\") + name))
                    << name;
            }
            EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"),
                      damage.configuration_lost ? "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n"
                                                : settings);
            EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORINSTL.DAT"),
                      "Zorvant Version 4.50 installed!\r\n");
            EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\GO.BAT"),
                      pc.read_file("C:\\ZORVANT\\GO.BAT"));
            EXPECT_EQ(masked_time(pc.read_file("C:\\ZORVANT\\GO.BAT")),
                      batch_header("HH:MM:SS") + "C:\r\ncd\\ZORVANT\r\nZOR %1\r\n");
            // The menu program came up from the installation.
            EXPECT_EQ(pc.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
        }
    }
}

TEST(DamagedInstallation, TheAbortKeyEndsOnTheAbortedAdviceWithNothingChanged) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        TestPc pc;
        damaged_system(pc, damage);
        const auto before = host_tree(pc.host_folder('C'));
        pc.set_current("A:\\");
        pc.key("a");
        pc.wait(30);
        pc.run("zorvant", " INSTALL");
        EXPECT_TRUE(screen_is(snapshot(pc.machine()), reinstall_advice(true)));
        EXPECT_EQ(host_tree(pc.host_folder('C')), before);
    }
}

TEST(DamagedInstallation, EveryOtherRunKeepsTheAdvice) {
    const struct {
        const char* start;
        const char* tail;
    } runs[] = {
        {"A:\\", " HELP"},    {"A:\\", " CFG"},
        {"A:\\", " SHOW GO"}, {"A:\\", " MYGAME D GAMES PLAY"},
        {"C:\\ZORVANT", ""},  {"C:\\ZORVANT", " INSTALL"},
        {"C:\\", " INSTALL"},
    };
    for (const Damage& damage : damages) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(damage.what) + ", from " + run.start + ":" + run.tail);
            TestPc pc;
            damaged_system(pc, damage);
            // A batch file missing as well: repaired first, all the same.
            std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "GO.BAT");
            pc.set_current(run.start);
            pc.wait(30);
            const pc::ProgramOutcome outcome = pc.run("zorvant", run.tail);
            EXPECT_EQ(outcome.exit_code, 0);
            const Snapshot shown = snapshot(pc.machine());
            EXPECT_TRUE(screen_is(shown, reinstall_advice(false)));
            EXPECT_EQ(shown.cursor_row, 21);
            EXPECT_TRUE(pc.exists("C:\\ZORVANT\\GO.BAT"));
            EXPECT_TRUE(pc.exists("C:\\ZORVANT\\ZORINSTL.DAT"));
        }
    }
}

TEST(InstallState, AZeroByteMarkerOrAMissingFileMeansNotInstalled) {
    for (const char* path :
         {"C:\\ZORVANT\\ZORINSTL.DAT", "C:\\ZORVANT\\ZOR.CFG", "C:\\ZORVANT\\GAMES\\GO.BAT"}) {
        SCOPED_TRACE(path);
        TestPc pc;
        pc.install_system();
        pc.write_file(path, "");
        pc.set_current("C:\\ZORVANT");
        Snapshot waiting;
        capture(pc, waiting);
        pc.key("a");
        pc.wait(30);
        pc.run("zorvant", " HELP");
        // The words are not looked at: the installation prompt comes first.
        EXPECT_TRUE(screen_is(waiting, installation_prompt(false)));
    }
}

}  // namespace
}  // namespace zv::test
