#pragma once
// What the menu puts on the screen: the title bar, the grid cells, the help
// line or the full-grid warning with the chirp, and the looks of the button
// bars and of the highlighted cell.

#include <cstdint>
#include <string>
#include <string_view>

#include "zor/menu_state.h"

namespace zv::zor {

inline constexpr std::uint8_t cell_attribute = 0x1E;       // yellow on blue
inline constexpr std::uint8_t highlight_attribute = 0x20;  // black on green
inline constexpr std::uint8_t bar_attribute = 0x0E;        // yellow on black
inline constexpr int bar_column = 27;
inline constexpr int upper_bar_row = 2;

inline constexpr std::string_view exit_label = "** Click - EXIT to DOS ! **";
inline constexpr std::string_view bar_blanks = "                           ";

// Clears the screen and draws row 1.
void draw_title_bar(MenuState& state);
// An entry cell (a blank and the 8-character name) or a blank cell in the
// next cell of the grid.
void draw_cell(MenuState& state, std::string_view cell);
// Completes row list_row with blank cells from list_column on (a whole row
// of them when list_column is 1).
void fill_row_with_blanks(MenuState& state);
// Two rows below the grid, with the chirp; then the cursor parked below.
void draw_help_line(MenuState& state);
// Row 22 in place of the help line when the grid is full; cursor parked.
void draw_full_grid_warning(MenuState& state);
void play_chirp(MenuState& state);

// The label a click would earn on the cell found in the last pass (empty
// when none was found).
std::string bar_label(std::string_view chosen_cell);
// Both button bars, above and below the grid.
void draw_bars(MenuState& state, std::string_view text);

}  // namespace zv::zor
