// The pointer over the main menu in a DOSBox window and on the emulated PC:
// the highlight and the bars for every kind of place, and inside a text cell
// at its four corners and its middle, where DOSBox's driver reports pixels
// that are no multiples of 8.

#include "dosbox_window/window_fixture.h"

namespace zv::test {
namespace {

struct PointerPlace {
    const char* name;
    int row, column, dx, dy;
    const char* bar;  // the label both bars then read
    int lit;          // the start column of the cell lit in row 3, or 0
};

const PointerPlace places[] = {
    {"EntryTopLeftCorner", 3, 23, 0, 0, "** Click - RUN  MYGAME   **", 21},
    {"EntryTopRightCorner", 3, 23, 7, 0, "** Click - RUN  MYGAME   **", 21},
    {"EntryBottomLeftCorner", 3, 23, 0, 7, "** Click - RUN  MYGAME   **", 21},
    {"EntryBottomRightCorner", 3, 23, 7, 7, "** Click - RUN  MYGAME   **", 21},
    {"EntryMiddle", 3, 23, 4, 4, "** Click - RUN  MYGAME   **", 21},
    {"Go", 3, 13, 3, 2, "**    GO TO MAIN MENU    **", 11},
    {"Games", 3, 3, 3, 2, "**    GO TO GAME MENU    **", 1},
    {"Zorvant", 3, 33, 3, 2, "** Click - RUN  ZORVANT  **", 31},
    {"BlankCell", 3, 45, 4, 2, "** Click - EXIT to DOS ! **", 41},
    {"FreeColumn", 3, 20, 3, 2, "** Click - EXIT to DOS ! **", 0},
    {"Bar", 2, 30, 3, 2, "** Click - EXIT to DOS ! **", 0},
};

class PointerOverTheMenu : public DosBoxWindowTest,
                           public ::testing::WithParamInterface<PointerPlace> {};

TEST_P(PointerOverTheMenu, LightsTheCellUnderThePointerAsOnTheEmulatedPc) {
    const PointerPlace& place = GetParam();
    // Once the menu's bars are up, the pointer goes to a place off its target
    // first, so that the move onto it is a move in every scenario.
    const std::vector<Snapshot> shots = run_and_compare(
        menu_with_mouse,
        {
            {exit_label, false, pointer_in_cell(2, 60, 0, 0)},
            {"", false, pointer_in_cell(place.row, place.column, place.dx, place.dy)},
        });
    // What a user sees, spelt out: both bars, and which cell is lit (black on
    // green) while the others stay yellow on blue.
    ASSERT_EQ(shots.size(), 2u);
    const ScreenDump& screen = shots[1].screen;
    EXPECT_EQ(screen.row(2).substr(26, 27), place.bar);
    EXPECT_EQ(screen.row(4).substr(26, 27), place.bar);
    for (const int start : {1, 11, 21, 31, 41}) {
        SCOPED_TRACE("cell at column " + std::to_string(start));
        EXPECT_EQ(screen.row_attributes(3)[static_cast<std::size_t>(start - 1)],
                  start == place.lit ? '\x20' : '\x1E');
    }
}

INSTANTIATE_TEST_SUITE_P(Places, PointerOverTheMenu, ::testing::ValuesIn(places),
                         [](const auto& place) { return std::string(place.param.name); });

// The pointer rests on an entry until the saver, which is missing, fails to
// start (a delay of 0.1 minutes: 6 seconds): the new pointer loop's mouse
// reset takes the pointer off the entry, which is drawn plain again.
TEST_F(DosBoxWindowTest, AfterASaverThatCannotStartTheEntryIsPlainAgain) {
    prepare_on_both(installed_with_an_entry);
    write_on_both("ZORVANT\\ZOR.CFG", "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n0.1\r\n");
    write_on_both("ZORVANT\\ZORSAV.EXE", std::nullopt);
    const std::vector<Snapshot> shots =
        run_and_compare({"CALL GO"}, {
                                         {exit_label, false, pointer_in_cell(2, 60, 0, 0)},
                                         {"", false, pointer_in_cell(3, 23, 3, 2)},
                                         {exit_label, false, Input::none()},
                                     });
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1].screen.row(2).substr(26, 27), "** Click - RUN  MYGAME   **");
    EXPECT_EQ(shots[1].screen.row_attributes(3).substr(20, 1), "\x20");
    for (const int row : {2, 4}) {
        EXPECT_EQ(shots[2].screen.row(row).substr(26, 27), exit_label) << row;
    }
    EXPECT_EQ(shots[2].screen.row_attributes(3).substr(20, 9), std::string(9, '\x1E'));
}

}  // namespace
}  // namespace zv::test
