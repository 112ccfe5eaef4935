// The whole cycle of the real-DOS build on DOSBox-X beside the emulated PC:
// the installation from A:, an entry made, the configuration screen, the menu
// with its entries, the pointer over an entry and a click that runs it, the
// game menu, the saver started and ended.

#include "dosbox_x/dosbox_x_fixture.h"

namespace zv::test {
namespace {

const Input off_every_entry = pointer_in_cell(2, 60, 0, 0);

TEST_F(DosBoxXTest, InstallationFromDriveAWaitsForAKeyThenShowsTheMenu) {
    const auto shots =
        run_and_compare({"A:", "ZORVANT"}, {
                                               {"AUTO-INSTALLATION.", false, Input::none()},
                                               {"", false, Input::key("Return", "Enter"), false},
                                               {"MAIN  MENU", false, Input::none()},
                                           });
    EXPECT_EQ(file_on_both('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].screen.row(3).substr(0, 28), " GAMES     GO        ZORVANT");
}

TEST_F(DosBoxXTest, ConfigurationScreenDrivenByKeys) {
    const auto shots = run_and_compare({"A:", "T:\\KEYS \\r", "ZORVANT", "CALL ZORVANT CFG"},
                                       {
                                           {"Make your Selection!", false, Input::none()},
                                           {"", false, Input::key("m", "m")},
                                           {"", false, Input::key("t", "t")},
                                           {"", false, Input::key("s", "s")},
                                           {"", false, Input::key("d", "d"), false},
                                           {exit_label, false, off_every_entry},
                                       });
    EXPECT_EQ(file_on_both('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n2\r\n");
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_TRUE(shows(shots[1].screen, "ouse = MOUSE"));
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

// The saver, started after the menu ends at a key, ends at a move or a click
// and starts the menu.
TEST_P(ScreenSaverOnDosBoxX, EndsAtAMoveOrAClickAndStartsTheMenu) {
    const bool click = GetParam();
    std::vector<std::string> commands = menu_with_mouse;
    commands.push_back("C:\\ZORVANT\\ZORSAV");
    Step touch{"", false, Input::click("left"), false};
    if (!click) {
        touch = {"", false, pointer_in_cell(6, 6, 0, 0), false, false};
    }
    const auto shots =
        run_and_compare(commands, {
                                      {exit_label, false, Input::key("x", "x"), false},
                                      {"MAGIC", true, Input::none(), false},
                                      touch,
                                      {exit_label, false, Input::none()},
                                      {"", false, off_every_entry},
                                  });
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].screen.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
}

INSTANTIATE_TEST_SUITE_P(Touches, ScreenSaverOnDosBoxX, ::testing::Values(false, true),
                         [](const auto& touch) { return touch.param ? "Click" : "Move"; });

}  // namespace
}  // namespace zv::test
