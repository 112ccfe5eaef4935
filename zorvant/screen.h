#pragma once
// How every screen of the command tool is drawn: a table of lines, each a row
// and a list of (text, colour) pieces, printed by print_lines; and the small
// routines for blank rows, key waits, beeps and the parked cursor.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zv::zorvant {

// Texts that stand on more than one screen.
inline constexpr std::string_view dash_rule =
    "-----------------------------------------------------------------------------";
inline constexpr std::string_view info_line =
    "                   (FOR MSDOS 3.3 thru 6.2  color systems)                        ";
inline constexpr std::string_view install_hint = "Type ZORVANT INSTALL to install/upgrade.";

struct Piece {
    std::string_view text;
    int colour;  // foreground 0-31 (16 and above blink)
    int background = 0;
};

// One printed line of a screen. A line without pieces, left open, only
// moves the cursor down to its row: a beep or pause that follows blank rows.
struct Line {
    // The row it lands on: blank rows are skipped down to it from the cursor.
    // 0 prints at the cursor's row.
    int row;
    std::initializer_list<Piece> pieces;
    bool open = false;  // the line is not ended; the cursor stays behind it
    bool beep = false;  // then a beep
    int pause = 0;      // then a pause of so many seconds (a key ends it early)
};

// Prints the lines in order; the blank rows before a line are skip_lines in
// skip_colour. The colours are left as the last piece set them.
void print_lines(Platform& pc, std::initializer_list<Line> lines, int skip_colour = 7);

// count empty lines, each in the colours (colour, 0); nothing for 0 or less.
void skip_lines(Platform& pc, int colour, int count);

// Waits for any key: "ABORT" for A or a, else the key's text (NUL and the
// scan code for an extended key). Leaves the colours at (7, 0).
void wait_key_or_abort(Platform& pc, std::string& key);
// Waits for any key, given back in capitals.
void wait_key_upper(Platform& pc, std::string& key);

// The cursor to row 21, column 1, invisible.
void park(Platform& pc);
// The bell character through DOS direct console output.
void beep(Platform& pc);

}  // namespace zv::zorvant
