#pragma once
// A terminal one row short of the PC's 25 shows 24 of them, by one fixed
// rule: the row left out (folded away) is the lowest one that is blank
// (blanks on black) and not the cursor's; when no row is blank, the one
// outside the 24 rows that hold the cursor, starting as high as possible
// (row 25, or row 1 while the cursor is on row 25). The fold is worked out
// for each frame drawn, and a pointer on the terminal maps back through the
// fold of the frame on screen.

#include "pc/machine/machine.h"
#include "pc/terminal/screen.h"

namespace zv::pc {

inline constexpr int folded_screen_rows = screen_rows - 1;

// The PC row (1-25) that a 24-row terminal leaves out of the frame. Only a
// cursor that shows has a row.
int folded_row(const ScreenFrame& frame, const CursorState& cursor);

// The PC row (1-25) shown at a terminal row (1-24) with the row `folded`
// left out; 0 for no fold: the same row.
int pc_row_at(int terminal_row, int folded);
// The terminal row that shows a PC row: 0 for the folded row itself.
int terminal_row_of(int pc_row, int folded);

}  // namespace zv::pc
