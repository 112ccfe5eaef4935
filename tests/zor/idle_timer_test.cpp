// The idle timer: the screen saver after the configured minutes without
// pointer movement, and what happens when it cannot start.

#include <gtest/gtest.h>

#include "menu_pc.h"

namespace zv::test {
namespace {

// A coarser pacing step keeps the minutes of virtual time short to run.
TestPcOptions paced(DosDateTime clock = {2026, 12, 21, 9, 0, 0}) {
    TestPcOptions options;
    options.pacing_microseconds = 2000;
    options.clock = clock;
    return options;
}

std::string cfg_with_delay(std::string_view minutes) {
    return "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n" + std::string(minutes) + "\r\n";
}

// Records at a point of the script whether the menu is still on the screen.
struct MenuWatch {
    std::vector<bool> seen;
    void check(TestPc& pc) {
        pc.then([this](pc::Machine& machine) {
            seen.push_back(machine.row_text(1) == title_text("MAIN") ||
                           machine.row_text(1) == title_text("GAME"));
        });
    }
};

TEST(IdleTimer, TheSaverStartsAMinuteAfterTheLastMovement) {
    TestPc pc(paced());
    pc.install_system(cfg_with_delay("1"));
    MenuWatch menu;
    let_menu_come_up(pc);
    pc.mouse_to(3, 5);
    pc.wait(58);
    menu.check(pc);
    pc.wait(4);
    menu.check(pc);
    pc.key("Space");  // ends the saver
    pc.wait(0.5);
    menu.check(pc);
    pc.run("zor", " GAMES");
    EXPECT_EQ(menu.seen, (std::vector<bool>{true, false, true}));
    // The saver hands back to the main menu, whatever menu was shown before.
    EXPECT_EQ(pc.row(1), title_text("MAIN"));
    EXPECT_EQ(current_directory(pc), "C:\\ZORVANT");
}

TEST(IdleTimer, AMovementStartsTheMinuteAgain) {
    TestPc pc(paced());
    pc.install_system(cfg_with_delay("1"));
    MenuWatch menu;
    let_menu_come_up(pc);
    pc.mouse_to(3, 5);
    pc.wait(40);
    pc.mouse_to(3, 15);
    pc.wait(40);
    menu.check(pc);
    pc.wait(25);
    menu.check(pc);
    pc.run("zor");
    EXPECT_EQ(menu.seen, (std::vector<bool>{true, false}));
}

TEST(IdleTimer, KeysAndClicksDoNotCountAsMovement) {
    TestPc pc(paced());
    pc.install_system(cfg_with_delay("1"));
    MenuWatch menu;
    let_menu_come_up(pc);
    pc.mouse_to(3, 45);  // a blank cell: a click there would end the loop
    pc.wait(40);
    hand_click(pc, 2);
    pc.wait(25);
    menu.check(pc);
    pc.run("zor");
    EXPECT_EQ(menu.seen, (std::vector<bool>{false}));
}

TEST(IdleTimer, ADelayOfZeroNeverStartsTheSaver) {
    TestPc pc(paced());
    pc.install_system(cfg_with_delay("0"));
    MenuWatch menu;
    let_menu_come_up(pc);
    pc.mouse_to(3, 5);
    pc.wait(600);
    menu.check(pc);
    pc.run("zor");
    EXPECT_EQ(menu.seen, (std::vector<bool>{true}));
}

TEST(IdleTimer, ADelayRunningAcrossMidnightStillPasses) {
    TestPc pc(paced({2026, 12, 21, 23, 59, 40}));
    pc.install_system(cfg_with_delay("1"));
    MenuWatch menu;
    let_menu_come_up(pc);
    pc.mouse_to(3, 5);
    pc.wait(55);
    menu.check(pc);
    pc.wait(10);
    menu.check(pc);
    pc.run("zor");
    EXPECT_EQ(menu.seen, (std::vector<bool>{true, false}));
}

TEST(IdleTimer, AMissingSaverBringsTheHelpLineBackAfterEachDelay) {
    TestPc pc(paced());
    pc.install_system(cfg_with_delay("1"));
    pc.machine().files().remove("C:\\ZORVANT\\ZORSAV.EXE");
    add_entry(pc, "C:\\ZORVANT\\GAMES", "DOOM");
    std::size_t tones_after_one_delay = 0;
    std::size_t tones_after_two = 0;
    let_menu_come_up(pc);
    pc.mouse_to(3, 15);
    pc.wait(62);
    pc.then([&](pc::Machine& machine) {
        tones_after_one_delay = machine.sounds().size();
        EXPECT_EQ(machine.row_text(1), title_text("GAME"));
        EXPECT_EQ(machine.row_text(5), help_text);
    });
    pc.wait(62);
    pc.then([&](pc::Machine& machine) { tones_after_two = machine.sounds().size(); });
    pc.mouse_to(3, 3);
    pc.wait(0.05);
    hand_click(pc, 1);
    pc.run("zor", " GAMES");
    EXPECT_EQ(tones_after_one_delay, 2 * chirp.size());
    EXPECT_EQ(tones_after_two, 3 * chirp.size());
    EXPECT_EQ(pc.keys(),
              (std::vector<pc::Keystroke>{{'D', 0}, {'O', 0}, {'O', 0}, {'M', 0}, {13, 0}}));
    // Where DOS is to find DOOM.BAT.
    EXPECT_EQ(current_directory(pc), "C:\\ZORVANT\\GAMES");
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR.ERR"));
}

// The mouse reset of the new pointer loop takes the pointer off the cell it
// rested on (to the lower bar): that cell, lit until then, is drawn plain
// again, the pointer's own cell included, and the bars read the EXIT label.
TEST(IdleTimer, AfterAFailedSaverStartTheCellThatWasLitIsPlainAgain) {
    const struct {
        const char* what;
        int column;
    } places[] = {{"an entry", 13}, {"a blank cell", 47}};
    const MenuScreen menu = menu_screen("MAIN", {"GAMES", "GO", "ZORVANT"});
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        TestPc pc(paced());
        pc.install_system(cfg_with_delay("1"));
        pc.machine().files().remove("C:\\ZORVANT\\ZORSAV.EXE");
        let_menu_come_up(pc);
        pc.mouse_to(3, place.column);
        std::string lit_before, grid_after, bars_after;
        pc.wait(1);
        pc.then([&](pc::Machine& machine) { lit_before = machine.row_attributes(3); });
        pc.wait(61);
        pc.then([&](pc::Machine& machine) {
            grid_after = machine.row_attributes(3);
            bars_after = machine.row_text(2) + machine.row_text(4);
        });
        pc.key("x");
        pc.run("zor");
        const std::size_t start = static_cast<std::size_t>(place.column - 1) / 10 * 10;
        EXPECT_EQ(lit_before.substr(start, 9), std::string(9, '\x20'));
        EXPECT_EQ(grid_after, menu.attributes[3]);
        EXPECT_EQ(bars_after, padded(std::string(26, ' ') + "** Click - EXIT to DOS ! **") +
                                  padded(std::string(26, ' ') + "** Click - EXIT to DOS ! **"));
    }
}

}  // namespace
}  // namespace zv::test
