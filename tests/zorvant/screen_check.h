#pragma once
// Whole screens as a user sees them: the expected rows are tables of
// (text, colour) pieces, compared with every cell of video memory.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pc/machine/machine.h"
#include "support/test_pc.h"

namespace zv::test {

struct Shown {
    std::string text;
    int colour;          // foreground 0-31, 16 and above blinking
    int background = 0;  // 0-7
    int column = 0;      // 0: right after the piece before (column 1 for the first)
};

struct ShownRow {
    int row;
    std::vector<Shown> pieces;
};

using ExpectedScreen = std::vector<ShownRow>;

// The attribute byte of a colour pair, as the console stores it.
int attribute_of(int colour, int background = 0);

struct Snapshot {
    std::array<std::string, 25> text;
    std::array<std::string, 25> attributes;
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_visible = true;
};
Snapshot snapshot(pc::Machine& machine);

// Every row listed shows exactly its pieces in their colours, the rest of
// the row blank on black; every row not listed is blank on black.
::testing::AssertionResult screen_is(const Snapshot& shown, const ExpectedScreen& expected);

// Takes a snapshot when the script reaches this point (during the wait that
// the program is in then).
void capture(TestPc& pc, Snapshot& into);

// Rows 1 to 7 of the warning banner, rows 1 to 5 of the title banner, rows 1
// to 3 of the working banner; append a screen's own rows to them.
ExpectedScreen warning_banner();
ExpectedScreen title_banner();
ExpectedScreen working_banner();
ExpectedScreen operator+(ExpectedScreen first, const ExpectedScreen& second);

std::string repeated(int count, char c);
inline const std::string dash_rule = std::string(77, '-');

}  // namespace zv::test
