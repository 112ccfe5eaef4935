#pragma once
// The 80x25 screen as zorpc's screen files or a terminal show it: rows of
// text (code page 437 drawn as UTF-8) and, where known, the attribute byte of
// every cell. A terminal of 24 rows shows 24 of them, one row folded away.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zv::e2e {

// A stretch of a row in one attribute.
struct Piece {
    std::string text;
    int attribute;
    bool operator==(const Piece&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Piece& piece);

struct Screen {
    std::vector<std::string> rows;        // 25 rows of 80 cells (24 from a terminal of 24)
    std::vector<std::string> attributes;  // 25 lines of 160 hex digits; none from a terminal
    // A terminal of 24 rows: the one its cursor is on (1-24), 0 while hidden.
    int terminal_cursor_row = 0;

    const std::string& row(int number) const;  // 1-25
    int attribute(int row, int column) const;
    // The row cut wherever the attribute changes.
    std::vector<Piece> pieces(int row) const;
    std::string text() const;  // all rows, for messages
};

// The text cells of a UTF-8 row, one glyph each.
std::vector<std::string> cells_of(std::string_view utf8);
// The text with blanks added to 80 cells.
std::string padded_row(std::string_view utf8);

// The screen as zorpc writes it with --screen-out and --attrs-out (the
// attribute file may be missing).
Screen read_screen_files(const std::string& text, const std::string& attributes);

// A screen expected row by row: rows not listed are blank.
struct ExpectedRow {
    int row;
    std::string text;
};
using ExpectedRows = std::vector<ExpectedRow>;

// Every row as expected, the rest blank; names the rows that differ. A
// screen of 24 rows must show the expected 25 with the row left out that the
// fold leaves out (the lowest blank row that is not the cursor's, else the
// one outside the 24 rows holding the cursor), the fold's mark in its bottom
// right corner.
::testing::AssertionResult shows(const Screen& screen, const ExpectedRows& expected);

}  // namespace zv::e2e
