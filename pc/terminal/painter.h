#pragma once
// Draws video memory on the ncurses screen in use: each cell's code page 437
// glyph in its colours, and the cursor where the PC has it (hidden when the
// PC hides it). Only changed cells are sent, and nothing at all when nothing
// changed. A window of 24 rows shows the screen with one row folded away
// (fold.h) and a mark in its bottom right corner. While the window is
// smaller than 80x24 it shows a message in place of the PC's screen, and
// the screen again once it has grown back.

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine/machine.h"
#include "pc/terminal/colours.h"
#include "pc/terminal/screen.h"

namespace zv::pc {

// The lines of the message, fitted to the window's width.
std::vector<std::string> small_window_message(int columns, int rows);

class TerminalPainter {
  public:
    // On the ncurses screen already made: sets up its colours.
    TerminalPainter();

    void draw(const ScreenFrame& frame, const CursorState& cursor);
    // The PC row left out of the frame on screen; 0 when none is.
    int folded() const { return folded_; }
    // The terminal's contents are lost (resized, or lent to a host program):
    // the next draw clears and sends everything.
    void redraw_all();

    ~TerminalPainter();
    TerminalPainter(const TerminalPainter&) = delete;
    TerminalPainter& operator=(const TerminalPainter&) = delete;

  private:
    struct Looks;  // ncurses cells, one per attribute byte, made at first use

    // The frame as the terminal shows it, with the cursor at its place there.
    void draw_shown(const ScreenFrame& frame, const CursorState& cursor);
    void show_message(int columns, int rows);
    // The cells of changes[first, last) (one row, side by side) in one call.
    void put_run(const std::vector<CellChange>& changes, std::size_t first, std::size_t last);
    void put_cell(const CellChange& change);
    int pair_for(const CellLook& look);

    ScreenShadow shadow_;
    int colours_ = 0;
    int colours_in_pairs_ = 8;
    int pairs_ = 0;  // the terminal's colour pairs
    // Pairs are defined when a cell first needs one: a screen uses a handful.
    std::bitset<16 * 8 + 1> pairs_defined_;
    std::unique_ptr<Looks> looks_;
    bool clear_next_ = false;  // a new ncurses screen clears at its first refresh
    std::optional<std::pair<int, int>> message_size_;  // columns, rows while the message shows
    std::optional<CursorState> cursor_shown_;
    int folded_ = 0;
};

}  // namespace zv::pc
