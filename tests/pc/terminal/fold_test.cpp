// Which of the 25 rows a 24-row terminal leaves out, and how its rows map
// back to the PC's.

#include "pc/terminal/fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::pc {
namespace {

// A frame from rows drawn as text: '.' a blank on black, 'x' a letter, 'b' a
// blank on blue, '0' a NUL on black; each row one character wide, repeated.
ScreenFrame frame_of(const std::string& rows) {
    ScreenFrame frame;
    for (int row = 0; row < screen_rows; ++row) {
        ScreenCell cell;
        switch (rows.at(static_cast<std::size_t>(row))) {
            case 'x':
                cell = {'x', 0x07};
                break;
            case 'b':
                cell = {' ', 0x17};
                break;
            case '0':
                cell = {0, 0x07};
                break;
            default:
                break;
        }
        for (int column = 0; column < screen_columns; ++column) {
            frame[static_cast<std::size_t>(row * screen_columns + column)] = cell;
        }
    }
    return frame;
}

TEST(Fold, TheLowestBlankRowThatIsNotTheCursorsElseTheRowsThatHoldTheCursor) {
    struct Case {
        const char* what;
        std::string rows;  // rows 1 to 25
        CursorState cursor;
        int folded;
    };
    const std::string full(25, 'x');
    const std::vector<Case> cases = {
        {"an empty screen", std::string(25, '.'), {1, 1, true}, 25},
        {"the cursor on the lowest blank row", std::string(25, '.'), {25, 1, true}, 24},
        {"one blank row", "xxxxxxxxx.xxxxxxxxxxxxxxx", {25, 1, true}, 10},
        {"the lowest of several", "x..xx.xxxxxxxxxx.xxxxxxxx", {1, 1, true}, 17},
        {"a blank row in colour is no blank row", "xxxxx.xxxxxxxxxxxxxxxxxxb", {25, 1, true}, 6},
        {"NULs on black are blank", "xxxxxxxxxxxxxxxxxxxxxx0xx", {25, 1, true}, 23},
        {"a hidden cursor has no row", std::string(25, '.'), {25, 1, false}, 25},
        {"a cursor off the screen has no row", std::string(25, '.'), {26, 1, true}, 25},
        {"none blank, the cursor above row 25", full, {12, 3, true}, 25},
        {"none blank, the cursor on row 25", full, {25, 80, true}, 1},
        {"none blank but the cursor's", "xxxxxxxxxxxxxxxxxxxxxxxx.", {25, 1, true}, 1},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(folded_row(frame_of(each.rows), each.cursor), each.folded) << each.what;
    }
}

TEST(Fold, TerminalRowsMapToThePcRowsAroundTheFold) {
    for (int folded : {1, 10, 25}) {
        std::vector<int> shown;
        for (int row = 1; row <= folded_screen_rows; ++row) {
            shown.push_back(pc_row_at(row, folded));
            EXPECT_EQ(terminal_row_of(shown.back(), folded), row) << folded;
        }
        std::vector<int> expected;
        for (int row = 1; row <= screen_rows; ++row) {
            if (row != folded) {
                expected.push_back(row);
            }
        }
        EXPECT_EQ(shown, expected) << "folded " << folded;
        EXPECT_EQ(terminal_row_of(folded, folded), 0);
    }
    EXPECT_EQ(pc_row_at(24, 0), 24) << "no fold";
    EXPECT_EQ(terminal_row_of(25, 0), 25);
}

}  // namespace
}  // namespace zv::pc
