#pragma once
// The grid of the menu screen: 18 rows of 8 cells from row 3 down, each cell
// 9 columns wide and followed by a free column. Cells are numbered in the
// order the entry list fills them, 0 at the top left.

#include <optional>

namespace zv::zor {

inline constexpr int grid_first_row = 3;
inline constexpr int grid_last_row = 20;
inline constexpr int cells_per_row = 8;
inline constexpr int cell_width = 9;
inline constexpr int cell_spacing = 10;  // a cell and the free column after it
inline constexpr int grid_cells = (grid_last_row - grid_first_row + 1) * cells_per_row;

struct CellPlace {
    int row = 0;
    int column = 0;  // the cell's first column
};

// Where cell n stands.
constexpr CellPlace cell_place(int n) {
    return {grid_first_row + n / cells_per_row, 1 + n % cells_per_row * cell_spacing};
}

// The number of the cell that a screen position (1 = top or left) is in;
// nothing in a free column, beside the last cell of a row, or outside the
// grid's rows.
constexpr std::optional<int> cell_at(int row, int column) {
    const int offset = column - 1;
    if (row < grid_first_row || row > grid_last_row || offset < 0 ||
        offset % cell_spacing >= cell_width || offset / cell_spacing >= cells_per_row) {
        return std::nullopt;
    }
    return (row - grid_first_row) * cells_per_row + offset / cell_spacing;
}

}  // namespace zv::zor
