// The menu screen for lists of every size: title, cells, blank cells, help
// line or warning, the parked prompt and the chirp.

#include "zor/menu_grid.h"

#include <gtest/gtest.h>

#include "menu_pc.h"

namespace zv::test {
namespace {

void expect_screen(TestPc& pc, const MenuScreen& screen) {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(pc.row(row), screen.text[row]) << "row " << row;
        EXPECT_EQ(pc.row_attributes(row), screen.attributes[row]) << "row " << row;
    }
    EXPECT_EQ(pc.machine().cursor().row, screen.parked_row);
    EXPECT_EQ(pc.machine().cursor().column, 1);
}

TEST(MenuGrid, CellsStandWhereTheirNumberSaysAndPositionsFindThem) {
    struct Case {
        int cell;
        int row, column;  // its first column
    } cases[] = {{0, 3, 1}, {1, 3, 11}, {7, 3, 71}, {8, 4, 1}, {21, 5, 51}, {143, 20, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        const zor::CellPlace place = zor::cell_place(c.cell);
        EXPECT_EQ(place.row, c.row);
        EXPECT_EQ(place.column, c.column);
        // Every column of the cell is in it.
        for (int column = c.column; column < c.column + 9; ++column) {
            EXPECT_EQ(zor::cell_at(c.row, column), c.cell) << column;
        }
    }
}

TEST(MenuGrid, FreeColumnsAndPlacesOffTheGridAreInNoCell) {
    struct Case {
        int row, column;
    } cases[] = {{3, 10}, {3, 20}, {3, 80}, {4, 0}, {2, 1}, {1, 40}, {21, 1}, {25, 5}, {20, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(zor::cell_at(c.row, c.column), std::nullopt) << c.row << "," << c.column;
    }
}

TEST(MenuGrid, EveryListSizeFillsTheGridAsTheLayoutSays) {
    struct Case {
        int entries;
        int help_row;  // or the warning's row
        int parked_row;
    } cases[] = {{0, 5, 8},     {3, 5, 8},     {8, 6, 9},     {16, 7, 10},
                 {136, 22, 25}, {143, 22, 25}, {144, 22, 25}, {200, 22, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE("entries: " + std::to_string(c.entries));
        TestPc pc;
        pc.install_system(cfg_keyboard);
        std::vector<std::string> names;
        std::string menu = "MAIN";
        std::string tail;
        if (c.entries == 0) {
            // The game directory emptied of its copies of GO and ZORVANT.
            pc.machine().files().remove("C:\\ZORVANT\\GAMES\\GO.BAT");
            pc.machine().files().remove("C:\\ZORVANT\\GAMES\\ZORVANT.BAT");
            menu = "GAME";
            tail = " GAMES";
        } else {
            names = {"GAMES", "GO", "ZORVANT"};
            for (const std::string& name : numbered_names(c.entries - 3)) {
                add_entry(pc, "C:\\ZORVANT", name);
                names.push_back(name);
            }
        }
        run_unattended(pc, tail);
        const MenuScreen screen = menu_screen(menu, names);
        ASSERT_EQ(screen.message_row, c.help_row);
        ASSERT_EQ(screen.parked_row, c.parked_row);
        expect_screen(pc, screen);
        EXPECT_EQ(pc.sounds(), chirp);
        EXPECT_FALSE(pc.exists(menu == "GAME" ? "C:\\ZORVANT\\GAMES\\ZOR_DIR.ZO$"
                                              : "C:\\ZORVANT\\ZOR_DIR.ZO$"));
    }
}

TEST(MenuGrid, TheFullGridShowsTheFirst144InListingOrder) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    for (const std::string& name : numbered_names(150)) {
        add_entry(pc, "C:\\ZORVANT", name);
    }
    run_unattended(pc);
    EXPECT_EQ(pc.text(3, 1, 9), " A000    ");
    EXPECT_EQ(pc.text(20, 71, 9), " A143    ");
    EXPECT_EQ(pc.text(22, 1, 8), " WARNING");
    EXPECT_EQ(pc.attribute(22, 2), 0xE0);  // black on brown, blinking
}

TEST(MenuGrid, NamesAreShownAsTheListingHasThem) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    pc.write_file("C:\\ZORVANT\\word.bat", "@ECHO OFF\r\n");
    pc.write_file("C:\\ZORVANT\\LONGNAME.BAT", "@ECHO OFF\r\n");
    run_unattended(pc);
    EXPECT_EQ(pc.row(3), padded(" GAMES     GO        LONGNAME  WORD      ZORVANT"));
}

TEST(MenuGrid, ChirpIsSilentOnlyForExactlyNoSound) {
    struct Case {
        const char* sound;
        bool heard;
    } cases[] = {
        {"NO SOUND", false}, {"NO SOUND ", true}, {"SOUND", true}, {"no sound", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sound line: '") + c.sound + "'");
        TestPc pc;
        pc.install_system("C\r\nZORVANT\r\n" + std::string(c.sound) + "\r\nNO MOUSE\r\n1\r\n");
        run_unattended(pc);
        EXPECT_EQ(pc.sounds(), c.heard ? chirp : std::vector<pc::SoundEvent>{});
        EXPECT_EQ(pc.row(5), help_text);
    }
}

TEST(MenuGrid, TheGameMenuListsTheGameDirectory) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    add_entry(pc, "C:\\ZORVANT\\GAMES", "DOOM");
    run_unattended(pc, " GAMES");
    const MenuScreen screen = menu_screen("GAME", {"DOOM", "GO", "ZORVANT"});
    expect_screen(pc, screen);
    EXPECT_EQ(current_directory(pc), "C:\\ZORVANT\\GAMES");
}

}  // namespace
}  // namespace zv::test
