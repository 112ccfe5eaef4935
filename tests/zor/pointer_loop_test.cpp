// The pointer loop: highlight and bar labels under the pointer, what a key
// and each click leave for DOS, and the pointer's limits.

#include <gtest/gtest.h>

#include <optional>

#include "common/watched_pc.h"
#include "menu_pc.h"
#include "pc/devices/mouse_driver.h"
#include "pc/devices/video_memory.h"
#include "zor/launch.h"
#include "zor/zor_main.h"

namespace zv::test {
namespace {

const std::string exit_bar = "** Click - EXIT to DOS ! **";

// GAMES, GO, WORD and ZORVANT in row 3, blank cells from column 41; the bars
// on rows 2 and 4, the help line on row 5.
TestPc& mouse_menu(TestPc& pc) {
    pc.install_system(cfg_mouse);
    add_entry(pc, "C:\\ZORVANT", "WORD");
    let_menu_come_up(pc);
    return pc;
}

// Row 3's attributes with the cell at highlight (0 for none) black on green.
std::string row3_attributes(int highlight) {
    std::string attributes = blank_attributes;
    for (int column = 1; column <= 71; column += 10) {
        attributes.replace(column - 1, 9, std::string(9, column == highlight ? '\x20' : '\x1E'));
    }
    return attributes;
}

// The screen with the mouse driver's pointer taken off again where it is
// drawn (it flips the colours of the cell it saved; a program's write there
// since has replaced it).
std::string attributes_without_pointer(pc::Machine& machine, int row) {
    std::string attributes = machine.row_attributes(row);
    const pc::MouseDriver& mouse = machine.mouse();
    if (mouse.pointer_shown() && mouse.row() == row) {
        char& cell = attributes[mouse.column() - 1];
        if (static_cast<std::uint8_t>(cell) ==
            pc::VideoMemory::pointer_attribute(mouse.covered_attribute())) {
            cell = static_cast<char>(mouse.covered_attribute());
        }
    }
    return attributes;
}

TEST(PointerLoop, HighlightAndLabelsFollowThePointer) {
    struct Case {
        const char* what;
        int row;
        int column;
        const char* label;
        int highlight;  // start column of the highlighted cell, 0 for none
    } cases[] = {
        {"an entry", 3, 23, "** Click - RUN  WORD     **", 21},
        {"GO", 3, 11, "**    GO TO MAIN MENU    **", 11},
        {"GAMES", 3, 5, "**    GO TO GAME MENU    **", 1},
        {"ZORVANT", 3, 39, "** Click - RUN  ZORVANT  **", 31},
        {"a free column", 3, 20, exit_bar.c_str(), 0},
        {"the upper bar", 2, 30, exit_bar.c_str(), 0},
        {"the lower bar", 4, 40, exit_bar.c_str(), 0},
        {"a blank cell", 3, 45, exit_bar.c_str(), 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        mouse_menu(pc);
        pc.mouse_to(c.row, c.column);
        pc.wait(0.05);
        pc.then([&](pc::Machine& machine) {
            EXPECT_EQ(machine.mouse().row(), c.row);
            EXPECT_EQ(machine.mouse().column(), c.column);
            for (int row : {2, 4}) {
                EXPECT_EQ(machine.row_text(row), padded(std::string(26, ' ') + c.label)) << row;
                EXPECT_EQ(
                    attributes_without_pointer(machine, row),
                    std::string(26, '\x07') + std::string(27, '\x0E') + std::string(27, '\x07'))
                    << row;
            }
            EXPECT_EQ(attributes_without_pointer(machine, 3), row3_attributes(c.highlight));
        });
        pc.key("Esc");
        pc.wait(0.1);
        pc.run("zor");
        // The key ended the loop: bars erased, the cell back in its colours.
        EXPECT_EQ(pc.row_attributes(3), row3_attributes(0));
        EXPECT_EQ(pc.row(2), std::string(80, ' '));
        EXPECT_EQ(pc.row(4), std::string(80, ' '));
        EXPECT_FALSE(pc.machine().mouse().pointer_shown());
        EXPECT_TRUE(pc.keys().empty());
    }
}

TEST(PointerLoop, MovingOnRestoresTheCellLeftBehind) {
    TestPc pc;
    mouse_menu(pc);
    pc.mouse_to(3, 23);
    pc.wait(0.05);
    pc.mouse_to(3, 12);
    pc.wait(0.05);
    pc.then([](pc::Machine& machine) {
        EXPECT_EQ(attributes_without_pointer(machine, 3), row3_attributes(11));
    });
    pc.mouse_to(1, 1);
    pc.wait(0.05);
    pc.then([](pc::Machine& machine) {
        EXPECT_EQ(attributes_without_pointer(machine, 3), row3_attributes(0));
    });
    pc.run("zor");
}

TEST(PointerLoop, ALeftClickOnAnEntryTypesItsNameForDos) {
    struct Case {
        int column;
        std::string typed;
    } cases[] = {{23, "WORD\r"}, {12, "GO\r"}, {1, "GAMES\r"}, {31, "ZORVANT HELP \r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestPc pc;
        mouse_menu(pc);
        pc.mouse_to(3, c.column);
        pc.wait(0.05);
        hand_click(pc, 1);
        pc.run("zor");
        std::vector<pc::Keystroke> expected;
        for (char character : c.typed) {
            expected.push_back({static_cast<std::uint8_t>(character), 0});
        }
        EXPECT_EQ(pc.keys(), expected);
        EXPECT_FALSE(pc.machine().mouse().pointer_shown());
        EXPECT_EQ(pc.row(2), std::string(80, ' '));
        EXPECT_EQ(pc.row_attributes(3), row3_attributes(0));
        EXPECT_EQ(current_directory(pc), "C:\\ZORVANT");
    }
}

TEST(PointerLoop, DosRunsTheClickedEntryAndTheMenuComesBack) {
    TestPc pc;
    pc.install_system(cfg_mouse);
    pc.write_file("C:\\ZORVANT\\WORD.BAT", "@ECHO OFF\r\nECHO WORD> C:\\RAN.TXT\r\nGO\r\n");
    pc.type("GO\r");
    let_menu_come_up(pc);
    pc.mouse_to(3, 23);
    pc.wait(0.05);
    hand_click(pc, 1);
    pc.wait(0.5);
    pc.then([](pc::Machine& machine) {
        EXPECT_EQ(machine.row_text(1), title_text("MAIN"));
        EXPECT_TRUE(machine.mouse().pointer_shown());
    });
    pc.boot();
    EXPECT_EQ(pc.read_file("C:\\RAN.TXT"), "WORD\r\n");
}

TEST(PointerLoop, GamesAndGoSwitchMenus) {
    TestPc pc;
    pc.install_system(cfg_mouse);
    add_entry(pc, "C:\\ZORVANT\\GAMES", "DOOM");
    std::vector<std::string> titles;
    auto note_title = [&] {
        pc.then([&](pc::Machine& machine) { titles.push_back(machine.row_text(1)); });
    };
    pc.type("GO\r");
    let_menu_come_up(pc);
    note_title();
    pc.mouse_to(3, 1);  // GAMES
    pc.wait(0.1);
    hand_click(pc, 1);
    pc.wait(2);
    note_title();
    pc.mouse_to(3, 12);  // GO, second in the game menu
    pc.wait(0.1);
    hand_click(pc, 1);
    pc.wait(2);
    note_title();
    pc.boot();
    EXPECT_EQ(titles, (std::vector<std::string>{title_text("MAIN"), title_text("GAME"),
                                                title_text("MAIN")}));
}

TEST(PointerLoop, ClicksOnBlankAreaTypeNothing) {
    struct Case {
        const char* what;
        int row;
        int column;
    } cases[] = {{"a blank cell", 3, 45},
                 {"a free column", 3, 10},
                 {"the upper bar", 2, 40},
                 {"the lower bar", 4, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPc pc;
        mouse_menu(pc);
        pc.mouse_to(c.row, c.column);
        pc.wait(0.05);
        hand_click(pc, 1);
        pc.run("zor");
        EXPECT_TRUE(pc.keys().empty());
        EXPECT_FALSE(pc.machine().mouse().pointer_shown());  // the loop ended
        EXPECT_EQ(pc.row(2), std::string(80, ' '));
        EXPECT_EQ(pc.text(3, 21, 9), " WORD    ");
        EXPECT_EQ(pc.row(5), help_text);
    }
}

TEST(PointerLoop, MiddleAndRightClicksDoNothing) {
    TestPc pc;
    mouse_menu(pc);
    pc.mouse_to(3, 23);
    pc.wait(0.05);
    hand_click(pc, 2);
    pc.wait(0.05);
    hand_click(pc, 4);
    pc.wait(0.05);
    bool still_running = false;
    pc.then([&](pc::Machine& machine) {
        still_running = machine.mouse().pointer_shown() &&
                        machine.row_text(2).substr(26, 27) == "** Click - RUN  WORD     **";
    });
    pc.run("zor");
    EXPECT_TRUE(still_running);
    EXPECT_TRUE(pc.keys().empty());
}

TEST(PointerLoop, ThePointerStaysBetweenTheBarsAndOffColumn80) {
    struct Case {
        int row;
        int column;
        int limited_row;
        int limited_column;
    } cases[] = {{1, 1, 2, 1}, {1, 80, 2, 79}, {25, 80, 4, 79}, {5, 40, 4, 40}, {3, 80, 3, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        TestPc pc;
        mouse_menu(pc);
        pc.mouse_to(c.row, c.column);
        pc.wait(0.05);
        int row = 0;
        int column = 0;
        pc.then([&](pc::Machine& machine) {
            row = machine.mouse().row();
            column = machine.mouse().column();
        });
        pc.run("zor");
        EXPECT_EQ(row, c.limited_row);
        EXPECT_EQ(column, c.limited_column);
    }
}

TEST(PointerLoop, AnEmptyMenuKeepsItsBarsBelowTheTitle) {
    TestPc pc;
    pc.install_system(cfg_mouse);
    pc.machine().files().remove("C:\\ZORVANT\\GAMES\\GO.BAT");
    pc.machine().files().remove("C:\\ZORVANT\\GAMES\\ZORVANT.BAT");
    let_menu_come_up(pc);
    pc.mouse_to(25, 40);
    pc.wait(0.05);
    pc.then([](pc::Machine& machine) {
        EXPECT_EQ(machine.mouse().row(), 4);
        EXPECT_EQ(machine.row_text(1), title_text("GAME"));
        EXPECT_EQ(machine.row_text(2).substr(26, 27), "** Click - EXIT to DOS ! **");
        EXPECT_EQ(machine.row_text(4).substr(26, 27), "** Click - EXIT to DOS ! **");
        EXPECT_EQ(machine.row_text(5), help_text);
    });
    pc.mouse_to(3, 5);  // a blank cell
    pc.wait(0.05);
    hand_click(pc, 1);
    pc.run("zor", " GAMES");
    EXPECT_TRUE(pc.keys().empty());
    EXPECT_FALSE(pc.machine().mouse().pointer_shown());
}

// The menu on a driver that reports a pixel inside the pointer's cell, as
// DOSBox's does (x = 33, y = 20 while it draws the pointer in row 3, column
// 5): the emulated driver's cell corner and this offset.
struct PixelInCell {
    int x = 0;
    int y = 0;
};
PixelInCell pixel_in_cell;

void zor_on_a_pixel_driver(Platform& machine) {
    // Outlives the run's frames, as the trap's handler may use it after them.
    static std::optional<WatchedPc> driver;
    driver.emplace(machine);
    driver->answer_with([&machine](std::uint8_t number, Registers& registers) {
        if (number != 0x33 || registers.ax != 3) {
            return false;
        }
        machine.interrupt(number, registers);
        registers.cx = static_cast<std::uint16_t>(registers.cx + pixel_in_cell.x);
        registers.dx = static_cast<std::uint16_t>(registers.dx + pixel_in_cell.y);
        return true;
    });
    zor::zor_main(*driver);
}

pc::ProgramMain programs_with_a_pixel_driver(std::string_view name) {
    return name == "zor" ? &zor_on_a_pixel_driver : app::builtin_program(name);
}

TEST(PointerLoop, PixelsInsideACellLightAndRunTheEntryUnderThePointer) {
    // Each corner of the cell and a pixel inside it; the pointer on WORD
    // (row 3, column 23: pixels 176 to 183 across, 16 to 23 down).
    const PixelInCell cases[] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}, {1, 4}};
    for (const PixelInCell& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        pixel_in_cell = c;
        TestPcOptions options;
        options.programs = &programs_with_a_pixel_driver;
        TestPc pc(options);
        mouse_menu(pc);
        pc.mouse_to(3, 23);
        pc.wait(0.05);
        pc.then([](pc::Machine& machine) {
            for (int row : {2, 4}) {
                EXPECT_EQ(machine.row_text(row),
                          padded(std::string(26, ' ') + "** Click - RUN  WORD     **"))
                    << row;
            }
            EXPECT_EQ(attributes_without_pointer(machine, 3), row3_attributes(21));
        });
        hand_click(pc, 1);
        pc.run("zor");
        std::vector<pc::Keystroke> expected;
        for (char character : std::string("WORD\r")) {
            expected.push_back({static_cast<std::uint8_t>(character), 0});
        }
        EXPECT_EQ(pc.keys(), expected);
        EXPECT_EQ(pc.row_attributes(3), row3_attributes(0));
    }
}

TEST(PushKeystroke, StoresTwoByteKeystrokesUntilTheBufferIsFull) {
    TestPc pc;
    Platform& platform = pc.machine();
    EXPECT_EQ(zor::push_keystroke(platform, "A"), -1);
    EXPECT_EQ(zor::push_keystroke(platform, "ABC"), -1);
    EXPECT_TRUE(pc.keys().empty());
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(zor::push_keystroke(platform, std::string{'A', '\x1E'}), 0);
    }
    EXPECT_EQ(zor::push_keystroke(platform, std::string{'B', '\0'}), -1);
    EXPECT_EQ(pc.keys().size(), 15u);
    EXPECT_EQ(pc.keys().front(), (pc::Keystroke{'A', 0x1E}));
}

}  // namespace
}  // namespace zv::test
