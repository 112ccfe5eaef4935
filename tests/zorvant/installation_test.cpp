// The installation: a first installation on a bare disk, INSTALL on an
// installed system from the distribution disk and from drive C, the abort,
// and DOS refusing on the way.

#include <gtest/gtest.h>

#include <functional>

#include "batch_text.h"
#include "expected_screens.h"
#include "menu_probe.h"
#include "pc/machine/program_image.h"
#include "screen_check.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

const std::string header = batch_header("HH:MM:SS");
const std::string tool_header = batch_header("HH:MM:SS", true);
const std::string go_batch = header + "C:\r\ncd\\ZORVANT\r\nZOR %1\r\n";
const std::string games_batch = header + "C:\r\ncd\\ZORVANT\r\ngo GAMES\r\n";
const std::string tool_batch =
    tool_header + "C:\\ZORVANT\\ZORVANT.EXE %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n";
const std::string marker = "Zorvant Version 4.50 installed!\r\n";
const std::string default_cfg = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";

ExpectedScreen progress(int dots) {
    return title_banner() + ExpectedScreen{{7,
                                            {{"Installing/Upgrading", 15},
                                             {" Zorvant", 14},
                                             {" on your hard drive.", 7},
                                             {repeated(dots, '.'), 7}}}};
}

// The files the installation writes in C:\ZORVANT, the header times masked.
void expect_installed_files(TestPc& pc, const std::string& cfg) {
    EXPECT_EQ(masked_time(pc.read_file("C:\\ZORVANT\\GO.BAT")), go_batch);
    EXPECT_EQ(masked_time(pc.read_file("C:\\ZORVANT\\GAMES.BAT")), games_batch);
    EXPECT_EQ(masked_time(pc.read_file("C:\\ZORVANT\\ZORVANT.BAT")), tool_batch);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), cfg);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORINSTL.DAT"), marker);
}

struct FirstInstallation : ::testing::Test {
    FirstInstallation() {
        pc.add_drive('A');
        pc.write_program_images("A:\\");
        pc.write_file("A:\\ZORSAVER.DAT", "HELLO\r\n");
        pc.write_file("A:\\README.TXT", "read me\r\n");
        pc.set_current("A:\\");
    }
    TestPc pc;
};

TEST_F(FirstInstallation, OnABareDiskEverythingIsPutInPlace) {
    Snapshot prompt;
    capture(pc, prompt);
    pc.key("Enter");
    pc.wait(30);
    const pc::ProgramOutcome outcome = pc.run("zorvant", " MYGAME D GAMES PLAY");
    // The words are not looked at; no hint: the drive was not asked.
    EXPECT_TRUE(screen_is(prompt, installation_prompt(false)));
    EXPECT_EQ(prompt.cursor_row, 21);
    EXPECT_FALSE(prompt.cursor_visible);

    expect_installed_files(pc, default_cfg);
    for (const char* name : {"ZORVANT.EXE", "ZOR.EXE", "ZORSAV.EXE", "ZORSAVER.DAT"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pc.read_file(std::string("C:\\ZORVANT\\") + name),
                  pc.read_file(std::string("A:\\") + name));
    }
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\README.TXT"));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\GO.BAT"), pc.read_file("C:\\ZORVANT\\GO.BAT"));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\ZORVANT.BAT"),
              pc.read_file("C:\\ZORVANT\\ZORVANT.BAT"));
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GAMES\\GAMES.BAT"));
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GAMES\\ZOR.CFG"));
    // The menu program was started from the installation.
    EXPECT_EQ(outcome.message.find("Cannot run"), std::string::npos) << outcome.message;
    EXPECT_EQ(pc.machine().files().current_directory(2).value, "ZORVANT");
}

TEST_F(FirstInstallation, AbortLeavesTheDiskUntouched) {
    for (const char* answer : {"a", "A"}) {
        SCOPED_TRACE(answer);
        pc.key(answer);
        pc.wait(30);
        const pc::ProgramOutcome outcome = pc.run("zorvant", "");
        EXPECT_EQ(outcome.exit_code, 0);
        const Snapshot shown = snapshot(pc.machine());
        EXPECT_TRUE(screen_is(shown, reinstall_advice(true)));
        EXPECT_EQ(shown.cursor_row, 21);
        EXPECT_TRUE(std::filesystem::is_empty(pc.host_folder('C')));
        EXPECT_EQ(pc.machine().files().current_drive(), 0);
    }
}

TEST_F(FirstInstallation, ADosRefusalEndsOnTheAdvice) {
    pc.write_file("C:\\ZORVANT", "a file where the directory belongs");
    pc.key("Enter");
    pc.wait(30);
    const pc::ProgramOutcome outcome = pc.run("zorvant", "");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), reinstall_advice(false)));
}

// The menu program's place taken by a program that keeps the screen it is
// started on: what the installation showed last.
Snapshot screen_at_hand_over;
void keep_screen(Platform& platform) {
    screen_at_hand_over = snapshot(static_cast<pc::Machine&>(platform));
}
pc::ProgramMain with_screen_kept(std::string_view name) {
    return name == "zor" ? &keep_screen : app::builtin_program(name);
}

// A C:\ZORVANT or C:\ZORVANT\GAMES that is there but holds no normal file is
// used as it is: the same dots as on a bare disk, everything written.
TEST(EmptyFolders, AreUsedAsTheyAreAndCountAsMade) {
    const struct {
        const char* what;
        std::function<void(TestPc&)> prepare;
    } cases[] = {
        {"an empty C:\\ZORVANT", [](TestPc& pc) { pc.make_directory("C:\\ZORVANT"); }},
        {"an empty game directory", [](TestPc& pc) { pc.make_directory("C:\\ZORVANT\\GAMES"); }},
        {"a game directory emptied on an installed system",
         [](TestPc& pc) {
             pc.install_system();
             for (const char* name : {"GO.BAT", "ZORVANT.BAT"}) {
                 std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "GAMES" / name);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestPcOptions options;
        options.programs = &with_screen_kept;
        TestPc pc(options);
        pc.add_drive('A');
        pc.write_program_images("A:\\");
        c.prepare(pc);
        pc.set_current("A:\\");
        screen_at_hand_over = Snapshot{};
        pc.key("Enter");
        pc.wait(30);
        pc.run("zorvant", "");
        EXPECT_TRUE(screen_is(screen_at_hand_over, progress(5)));
        expect_installed_files(pc, default_cfg);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\GO.BAT"), pc.read_file("C:\\ZORVANT\\GO.BAT"));
    }
}

// A system whose marker is gone, with the program files already in
// C:\ZORVANT: started there, nothing is copied, and the progress line is
// the last thing drawn before the menu program.
struct Reinstall : ::testing::Test {
    Reinstall() {
        pc.install_system();
        replace_menu_program(pc);
        std::filesystem::remove(pc.host_folder('C') / "ZORVANT" / "ZORINSTL.DAT");
        pc.set_current("C:\\ZORVANT");
    }
    TestPc pc;
};

TEST_F(Reinstall, FourDotsWhenTheGameDirectoryHoldsFiles) {
    pc.key("x");
    pc.wait(30);
    pc.run("zorvant", " HELP");
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), progress(4)));
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORINSTL.DAT"), marker);
}

TEST_F(Reinstall, FiveDotsWhenTheGameDirectoryHadToBeMade) {
    std::filesystem::remove_all(pc.host_folder('C') / "ZORVANT" / "GAMES");
    pc.key("x");
    pc.wait(30);
    pc.run("zorvant", "");
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), progress(5)));
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\GO.BAT"), pc.read_file("C:\\ZORVANT\\GO.BAT"));
}

TEST_F(Reinstall, TheDefaultsReplaceTheSettings) {
    pc.write_file("C:\\ZORVANT\\ZOR.CFG", "D\r\nMENUS\r\nNO SOUND\r\nMOUSE\r\n7\r\n");
    pc.key("x");
    pc.wait(30);
    pc.run("zorvant", "");
    expect_installed_files(pc, default_cfg);
}

// INSTALL on an installed system.
struct Upgrade : ::testing::Test {
    explicit Upgrade(bool mouse_driver = true) : pc(options(mouse_driver)) {
        pc.install_system(settings);
        replace_menu_program(pc);
    }
    static TestPcOptions options(bool mouse_driver) {
        TestPcOptions o;
        o.mouse_driver = mouse_driver;
        return o;
    }
    pc::ProgramOutcome upgrade(const char* answer = "Enter") {
        capture(pc, prompt);
        pc.key(answer);
        pc.wait(30);
        return pc.run("zorvant", " install");
    }
    const std::string settings = "C\r\nZORVANT\r\nNO SOUND \r\nMOUSE\r\n7\r\n";
    TestPc pc;
    Snapshot prompt;
};

TEST_F(Upgrade, FromDriveACopiesTheProgramsAndKeepsTheSettings) {
    pc.add_drive('A');
    pc.write_file("A:\\ZORVANT.EXE", pc::make_program_image("zorvant"));
    pc.write_file("A:\\ZORSAV.EXE", "new saver");
    pc.set_current("A:\\");
    upgrade();
    EXPECT_TRUE(screen_is(prompt, installation_prompt(true)));
    expect_installed_files(pc, settings);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORSAV.EXE"), "new saver");
    // The menu program is started with drive A still current and
    // C:\ZORVANT current on drive C, after a cleared screen.
    EXPECT_EQ(menu_started(pc), "A:\\");
    EXPECT_EQ(pc.machine().files().current_directory(2).value, "ZORVANT");
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), {}));
}

struct UpgradeWithoutMouse : Upgrade {
    UpgradeWithoutMouse() : Upgrade(false) {}
};

TEST_F(UpgradeWithoutMouse, WritesNoMouse) {
    pc.set_current("C:\\ZORVANT");
    upgrade();
    expect_installed_files(pc, "C\r\nZORVANT\r\nNO SOUND \r\nNO MOUSE\r\n7\r\n");
}

TEST_F(Upgrade, InTheInstallDirectoryOrElsewhereOnCNothingIsCopied) {
    pc.make_directory("C:\\TEMP");
    pc.write_file("C:\\TEMP\\ZORSAV.EXE", "not to be copied");
    for (const char* start : {"C:\\ZORVANT", "C:\\TEMP"}) {
        SCOPED_TRACE(start);
        const auto saver = pc.read_file("C:\\ZORVANT\\ZORSAV.EXE");
        const auto menu = pc.read_file("C:\\ZORVANT\\ZOR.EXE");
        pc.set_current(start);
        upgrade();
        EXPECT_TRUE(screen_is(prompt, installation_prompt(false)));
        expect_installed_files(pc, settings);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORSAV.EXE"), saver);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.EXE"), menu);
        EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
        forget_menu_start(pc);
    }
}

TEST_F(Upgrade, AnAbortKeepsEverythingAndStartsTheMenu) {
    pc.set_current("C:\\ZORVANT");
    const auto go = pc.read_file("C:\\ZORVANT\\GO.BAT");
    upgrade("a");
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GO.BAT"), go);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), settings);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZORINSTL.DAT"), marker);
    EXPECT_EQ(menu_started(pc), "C:\\ZORVANT");
}

TEST_F(Upgrade, ADosRefusalEndsOnTheAdviceAndTheNextRunInstallsAgain) {
    pc.set_current("C:\\ZORVANT");
    // A read-only ZOR.CFG cannot be written again.
    std::filesystem::permissions(pc.host_folder('C') / "ZORVANT" / "ZOR.CFG",
                                 std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    upgrade();
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), reinstall_advice(false)));
    EXPECT_EQ(menu_started(pc), std::nullopt);
    // The marker went first and was not written again.
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZORINSTL.DAT"));
    Snapshot next;
    capture(pc, next);
    pc.key("a");
    pc.wait(30);
    pc.run("zorvant", " HELP");
    EXPECT_TRUE(screen_is(next, installation_prompt(false)));
}

}  // namespace
}  // namespace zv::test
