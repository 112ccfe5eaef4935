#include "pc/terminal/fold.h"

#include <algorithm>

namespace zv::pc {

namespace {

// A cell shows nothing when it holds a blank (or a NUL, or 0FFh, which the
// adapter draws blank too) on a black background.
bool blank(const ScreenCell& cell) {
    const bool no_glyph = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
    return no_glyph && (cell.attribute & 0x70) == 0;
}

bool blank_row(const ScreenFrame& frame, int row) {
    const auto start = frame.begin() + (row - 1) * screen_columns;
    return std::all_of(start, start + screen_columns, blank);
}

}  // namespace

int folded_row(const ScreenFrame& frame, const CursorState& cursor) {
    const bool shown = cursor.visible && cursor.row >= 1 && cursor.row <= screen_rows &&
                       cursor.column >= 1 && cursor.column <= screen_columns;
    const int cursor_row = shown ? cursor.row : 0;
    for (int row = screen_rows; row >= 1; --row) {
        if (row != cursor_row && blank_row(frame, row)) {
            return row;
        }
    }
    return cursor_row == screen_rows ? 1 : screen_rows;
}

int pc_row_at(int terminal_row, int folded) {
    return folded != 0 && terminal_row >= folded ? terminal_row + 1 : terminal_row;
}

int terminal_row_of(int pc_row, int folded) {
    if (folded == 0 || pc_row < folded) {
        return pc_row;
    }
    return pc_row == folded ? 0 : pc_row - 1;
}

}  // namespace zv::pc
