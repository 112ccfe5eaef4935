#pragma once
// Draws video memory on the ncurses screen in use: each cell's code page 437
// glyph in its colours, and the cursor where the PC has it (hidden when the
// PC hides it). Only changed cells are sent, and nothing at all when nothing
// changed. While the window is smaller than 80x25 it shows a message in
// place of the PC's screen, and the screen again once it has grown back.

#include <optional>
#include <string>
#include <vector>

#include "pc/machine/machine.h"
#include "pc/terminal/screen.h"

namespace zv::pc {

// The lines of the message, fitted to the window's width.
std::vector<std::string> small_window_message(int columns, int rows);

class TerminalPainter {
  public:
    // On the ncurses screen already made: sets up its colours.
    TerminalPainter();

    void draw(const ScreenFrame& frame, const CursorState& cursor);
    // The terminal's contents are lost (resized, or lent to a host program):
    // the next draw clears and sends everything.
    void redraw_all();

  private:
    void show_message(int columns, int rows);
    void put_cell(const CellChange& change);

    ScreenShadow shadow_;
    int colours_ = 0;
    int colours_in_pairs_ = 8;
    int pairs_ = 0;            // the terminal's colour pairs
    bool clear_next_ = false;  // a new ncurses screen clears at its first refresh
    std::optional<std::pair<int, int>> message_size_;  // columns, rows while the message shows
    std::optional<CursorState> cursor_shown_;
};

}  // namespace zv::pc
