// The screen saver as a user meets it: what ends it, where it hands over,
// and what it shows meanwhile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "saver_pc.h"

namespace zv::test {
namespace {

std::string current_directory(TestPc& pc) {
    pc::DosFileSystem& files = pc.machine().files();
    const int drive = files.current_drive();
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" +
           files.current_directory(drive).value;
}

TEST(SaverRun, AKeyEndsItIntoTheMainMenuAndIsConsumed) {
    struct Case {
        const char* what;
        const char* cfg;
        const char* start;
    } cases[] = {
        {"from the menu directory", cfg_keyboard, "C:\\ZORVANT"},
        {"from the game directory", cfg_keyboard, "C:\\ZORVANT\\GAMES"},
        {"from another drive, with drive D in ZOR.CFG", "D\r\nOTHER\r\nSOUND\r\nNO MOUSE\r\n1\r\n",
         "D:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        pc.install_system(c.cfg);
        pc.add_drive('D');
        pc.set_current(c.start);
        ScreenLog log;
        pc.wait(2);
        log.record(pc);
        pc.key("X");
        pc.wait(30);  // the menu's start-up polls too
        const pc::ProgramOutcome outcome = pc.run("zorsav");
        EXPECT_EQ(outcome.message, "");
        ASSERT_EQ(log.screens.size(), 1u);
        EXPECT_FALSE(log.shows_menu(0));
        EXPECT_EQ(pc.row(1), main_title());
        EXPECT_EQ(current_directory(pc), "C:\\ZORVANT");
        EXPECT_TRUE(pc.keys().empty());
    }
}

TEST(SaverRun, AClickEndsItWhenTheButtonIsLetGo) {
    // Clicks count whenever a driver is installed, with NO MOUSE too.
    for (const char* cfg : {cfg_mouse, cfg_keyboard}) {
        SCOPED_TRACE(cfg);
        TestPc pc;
        pc.install_system(cfg);
        ScreenLog log;
        pc.wait(0.5);
        pc.press(1);
        pc.wait(2);
        log.record(pc);
        pc.release(1);
        pc.wait(0.5);
        pc.run("zorsav");
        ASSERT_EQ(log.screens.size(), 1u);
        EXPECT_FALSE(log.shows_menu(0));
        EXPECT_EQ(pc.row(1), main_title());
    }
}

// The middle button counts where the mouse has one.
TEST(SaverRun, AMiddleClickEndsItOnAThreeButtonMouse) {
    for (const int buttons : {3, 2}) {
        SCOPED_TRACE(buttons);
        TestPcOptions options;
        options.mouse_buttons = buttons;
        TestPc pc(options);
        pc.install_system(cfg_mouse);
        ScreenLog log;
        pc.wait(0.5);
        pc.click(4);
        pc.wait(2);
        log.record(pc);
        pc.run("zorsav");
        ASSERT_EQ(log.screens.size(), 1u);
        EXPECT_EQ(log.shows_menu(0), buttons == 3);
    }
}

TEST(SaverRun, MovementEndsItOnlyFromCellToCell) {
    TestPc pc;
    pc.install_system(cfg_mouse);
    ScreenLog log;
    pc.wait(0.5);
    pc.then([](pc::Machine& machine) {
        const int x = (machine.mouse().column() - 1) * 8;
        const int y = (machine.mouse().row() - 1) * 8;
        machine.mouse().move_to_pixels(x + 3, y + 3);
    });
    pc.wait(2);
    log.record(pc);
    pc.mouse_to(2, 2);
    pc.wait(0.5);
    log.record(pc);
    pc.run("zorsav");
    ASSERT_EQ(log.screens.size(), 2u);
    EXPECT_FALSE(log.shows_menu(0));
    EXPECT_TRUE(log.shows_menu(1));
}

TEST(SaverRun, WithoutAMouseInUseMovementIsNotWatched) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    ScreenLog log;
    pc.wait(0.5);
    pc.mouse_to(2, 2);
    pc.wait(2);
    log.record(pc);
    pc.run("zorsav");
    ASSERT_EQ(log.screens.size(), 1u);
    EXPECT_FALSE(log.shows_menu(0));
}

// Every message that shows up over some cycles is one the table may hold
// (a copy that reaches column 80 is seen up to column 79).
TEST(SaverRun, TheMessagesComeFromTheFileAndTheLastSlot) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    std::string file;
    for (int i = 0; i < 10; ++i) {
        file += "  HELLO THERE  \r\n";
    }
    pc.write_file("C:\\ZORVANT\\ZORSAVER.DAT", file);
    ScreenLog log;
    for (int i = 0; i < 300; ++i) {
        pc.wait(0.1);
        log.record(pc);
    }
    pc.key("Enter");
    pc.run("zorsav");
    const std::string allowed[] = {"HELLO THERE", "Move the mouse - DUDE!"};
    int messages_seen = 0;
    for (const auto& screen : log.screens) {
        for (const std::string& row : screen) {
            std::string text = row.substr(0, 79);
            text.erase(0, text.find_first_not_of(' '));
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.empty()) {
                continue;
            }
            ++messages_seen;
            EXPECT_TRUE(allowed[0].starts_with(text) || allowed[1].starts_with(text)) << text;
        }
    }
    EXPECT_GT(messages_seen, 0);
}

TEST(SaverRun, FatalFailuresEndWithAReportAndNoMenu) {
    struct Case {
        const char* what;
        std::function<void(TestPc&)> damage;
        const char* report;
    } cases[] = {
        {"ZOR.CFG missing", [](TestPc& pc) { pc.machine().files().remove("C:\\ZORVANT\\ZOR.CFG"); },
         "File not found"},
        {"ZOR.CFG of two lines",
         [](TestPc& pc) { pc.write_file("C:\\ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\n"); },
         "Input past end of file"},
        {"ZOR.EXE missing", [](TestPc& pc) { pc.machine().files().remove("C:\\ZORVANT\\ZOR.EXE"); },
         "File not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        pc.install_system(cfg_keyboard);
        c.damage(pc);
        pc.wait(0.5);
        pc.key("X");
        pc.wait(30);
        const pc::ProgramOutcome outcome = pc.run("zorsav");
        EXPECT_THAT(outcome.message, testing::HasSubstr(c.report));
        EXPECT_NE(pc.row(1), main_title());
    }
}

// Pauses are counted in passes; on the emulated PC each pass polls the
// keyboard and the mouse, and an idle poll costs the pacing step (200 us),
// so a copy stays for about a second or two: a minute of virtual time shows
// tens of changes, not thousands.
TEST(SaverRun, MessagesStayForSecondsAtTheDefaultPacing) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    ScreenLog log;
    for (int i = 0; i < 6000; ++i) {
        pc.wait(0.01);
        log.record(pc);
    }
    pc.key("Enter");
    pc.wait(30);
    pc.run("zorsav");
    ASSERT_EQ(log.screens.size(), 6000u);
    EXPECT_NEAR(log.times.back() - log.times.front(), 60, 0.5);
    int changes = 0;
    for (std::size_t i = 1; i < log.screens.size(); ++i) {
        if (log.screens[i] != log.screens[i - 1]) {
            ++changes;
        }
    }
    EXPECT_GE(changes, 10);
    EXPECT_LE(changes, 120);  // half a second or more between changes on average
}

}  // namespace
}  // namespace zv::test
