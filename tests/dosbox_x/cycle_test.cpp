// The whole cycle of the real-DOS build on DOSBox-X beside the emulated PC:
// the installation from A:, an entry made, the configuration screen, the menu
// with its entries, the pointer over an entry and a click that runs it, the
// game menu, the saver started and ended.

#include "dosbox_x/dosbox_x_fixture.h"

namespace zv::test {
namespace {

const Input off_every_entry = pointer_in_cell(2, 60, 0, 0);

TEST_F(DosBoxXTest, InstallationFromDriveAWaitsForAKeyThenShowsTheMenu) {
    install_from_drive_a();
}

TEST_F(DosBoxXTest, ConfigurationScreenDrivenByKeys) {
    drive_the_configuration_screen();
}

// The entry made by the command tool is in the menu; a click on it runs its
// program with the parameter, and its batch file brings the menu back; a
// click on GAMES shows the game menu.
TEST_F(DosBoxXTest, AClickRunsTheEntryMadeThenTheGameMenu) {
    const auto shots =
        run_and_compare(menu_with_mouse, {
                                             {exit_label, false, off_every_entry},
                                             {"", false, pointer_in_cell(3, 23, 0, 0)},
                                             {"", false, Input::click("left"), false},
                                             {exit_label, false, off_every_entry},
                                             {"", false, pointer_in_cell(3, 3, 0, 0)},
                                             {"", false, Input::click("left"), false},
                                             {"GAME  MENU", false, off_every_entry},
                                         });
    EXPECT_EQ(file_on_both('D', "GAMES\\MYGAME\\ARGS.TXT"), "/S\r\n");
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_EQ(shots[0].screen.row(3).substr(0, 38), " GAMES     GO        MYGAME    ZORVANT");
    EXPECT_EQ(shots[1].screen.row(2).substr(26, 27), "** Click - RUN  MYGAME   **");
    EXPECT_EQ(shots[1].screen.row_attributes(3).substr(20, 9), std::string(9, '\x20'));
    EXPECT_EQ(shots[3].screen.row(2).substr(26, 27), "**    GO TO GAME MENU    **");
    EXPECT_EQ(shots[4].screen.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  GAME  MENU  ***");
}

struct InsideACell {
    const char* name;
    int row, column, dx, dy;
    const char* bar;  // the label both bars then read
};

const InsideACell inside_a_cell[] = {
    {"EntryBottomRightCorner", 3, 23, 7, 7, "** Click - RUN  MYGAME   **"},
    {"GoMiddle", 3, 13, 3, 2, "**    GO TO MAIN MENU    **"},
    {"Bar", 2, 30, 3, 2, "** Click - EXIT to DOS ! **"},
};

class PointerInsideACellOnDosBoxX : public DosBoxXTest,
                                    public ::testing::WithParamInterface<InsideACell> {};

// DOSBox-X's driver reports a pointer inside a cell by the cell's first pixel,
// where the emulated PC's (as DOSBox 0.74's) reports the pixel itself: the
// menu shows the same either way.
TEST_P(PointerInsideACellOnDosBoxX, IsReportedByItsCellAndShowsAsOnTheEmulatedPc) {
    const InsideACell& place = GetParam();
    const auto shots = run_and_compare(
        menu_with_mouse,
        {
            {exit_label, false, off_every_entry},
            {"", false, pointer_in_cell(place.row, place.column, place.dx, place.dy)},
        });
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].x, (place.column - 1) * 8);
    EXPECT_EQ(shots[1].y, (place.row - 1) * 8);
    EXPECT_EQ(shots[1].screen.row(2).substr(26, 27), place.bar);
    EXPECT_EQ(shots[1].screen.row(4).substr(26, 27), place.bar);
}

INSTANTIATE_TEST_SUITE_P(Places, PointerInsideACellOnDosBoxX, ::testing::ValuesIn(inside_a_cell),
                         [](const auto& place) { return std::string(place.param.name); });

class ScreenSaverOnDosBoxX : public DosBoxXTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenSaverOnDosBoxX, EndsAtAMoveOrAClickAndStartsTheMenu) {
    end_the_saver(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Touches, ScreenSaverOnDosBoxX, ::testing::Values(false, true),
                         [](const auto& touch) { return touch.param ? "Click" : "Move"; });

}  // namespace
}  // namespace zv::test
