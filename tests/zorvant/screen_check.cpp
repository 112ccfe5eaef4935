/*
 * Compares what the emulated screen shows with a picture built from tables of text and colour. A
 * test gets a Snapshot either at once through snapshot or, through capture, at a chosen step of
 * the key script while the program runs. The expected rows come from the banner functions, with a
 * screen's own rows added by operator+. screen_is then lays those rows on a blank 25 by 80 grid
 * and compares text and attributes, reporting every row that differs.
 */
#include "screen_check.h"

#include <sstream>

namespace zv::test {

int attribute_of(int colour, int background) {
    // Colour 30 on background 1 gives 14 | 0x10 | 0x80 = 0x9E. The background is not masked, so a
    // value above 7 would run into the blink bit.
    return (colour & 15) | (background << 4) | (colour >= 16 ? 0x80 : 0);
}

Snapshot snapshot(pc::Machine& machine) {
    Snapshot shot;
    for (int row = 1; row <= 25; ++row) {
        shot.text[row - 1] = machine.row_text(row);
        shot.attributes[row - 1] = machine.row_attributes(row);
    }
    const pc::CursorState cursor = machine.cursor();
    shot.cursor_row = cursor.row;
    shot.cursor_column = cursor.column;
    shot.cursor_visible = cursor.visible;
    return shot;
}

namespace {

std::string hex(int value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

}  // namespace

::testing::AssertionResult screen_is(const Snapshot& shown, const ExpectedScreen& expected) {
    std::array<std::string, 25> text;
    std::array<std::vector<int>, 25> attributes;  // -1: a blank cell on black
    for (int row = 0; row < 25; ++row) {
        text[row] = std::string(80, ' ');
        attributes[row] = std::vector<int>(80, -1);
    }
    for (const ShownRow& line : expected) {
        int column = 1;
        for (const Shown& piece : line.pieces) {
            if (piece.column > 0) {
                column = piece.column;
            }
            for (char c : piece.text) {
                // A piece may run on into the next row, as the console wraps.
                const int cell = (line.row - 1) * 80 + column - 1;
                // Row 4, column 81 is cell 320, which is row 5, column 1. Text past cell 1999 is
                // dropped, as it would index beyond the 25 rows.
                if (cell >= 25 * 80) {
                    break;
                }
                text[cell / 80][cell % 80] = c;
                attributes[cell / 80][cell % 80] = attribute_of(piece.colour, piece.background);
                ++column;
            }
        }
    }
    std::ostringstream faults;
    for (int row = 0; row < 25; ++row) {
        if (shown.text[row] != text[row]) {
            faults << "row " << row + 1 << " text\n  shown:    [" << shown.text[row]
                   << "]\n  expected: [" << text[row] << "]\n";
        }
        for (int column = 0; column < 80; ++column) {
            // Where char is signed, a blinking attribute such as 0x9E would turn negative and
            // never match without this cast.
            const int attribute = static_cast<unsigned char>(shown.attributes[row][column]);
            const int want = attributes[row][column];
            // A cell no piece covers may have any foreground, since a space does not show it: 0x07
            // and 0x0E pass, 0x17 fails. Spaces inside a piece must match their colours exactly.
            const bool right = want < 0 ? (attribute & 0xF0) == 0 : attribute == want;
            if (!right) {
                faults << "row " << row + 1 << " column " << column + 1 << " attribute 0x"
                       << hex(attribute) << ", expected "
                       << (want < 0 ? std::string("black background") : "0x" + hex(want)) << "\n";
                break;  // one per row is enough to see it
            }
        }
    }
    if (faults.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << faults.str();
}

void capture(TestPc& pc, Snapshot& into) {
    // The script step keeps a reference, so `into` must live until the run is over, and it holds
    // nothing useful before that step.
    pc.then([&into](pc::Machine& machine) { into = snapshot(machine); });
}

ExpectedScreen warning_banner() {
    return {
        {1, {{dash_rule, 6}}},
        {3, {{"                           W   A   R   N   I   N   G", 20}}},
        {5, {{"                    P R O B L E M     E N C O U N T E R E D", 10}}},
        {7, {{dash_rule, 6}}},
    };
}

ExpectedScreen title_banner() {
    // The seven pieces of row 2 take 9 + 8 + 1 + 5 + 12 + 33 + 9 = 77 columns, the width of the
    // frame above and below.
    return {
        {1, {{"\xDA" + repeated(75, '\xC4') + "\xBF", 6}}},
        {2,
         {{"\xB3        ", 6},
          {"Zorvant ", 14},
          {"(", 7},
          {" 4.50", 9},
          {") ......... ", 7},
          {repeated(33, ' '), 15},
          {"        \xB3", 6}}},
        {3, {{"\xC0" + repeated(75, '\xC4') + "\xD9", 6}}},
        // 82 characters: the last two land on row 5.
        {4,
         {{repeated(19, ' ') + "(FOR MSDOS 3.3 thru 6.2  color systems)" + repeated(24, ' '), 8}}},
    };
}

ExpectedScreen working_banner() {
    return {
        {1, {{dash_rule, 6}}},
        {2, {{"                     Z O R V A N T   I S   W O R K I N G", 15}}},
        {3, {{dash_rule, 6}}},
    };
}

ExpectedScreen operator+(ExpectedScreen first, const ExpectedScreen& second) {
    // Rows are not merged by number. If both screens list the same row, screen_is paints the
    // second over the first.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string repeated(int count, char c) {
    // The count must not be negative: the cast would turn it into a huge size and the string
    // constructor would throw.
    return std::string(static_cast<std::size_t>(count), c);
}

}  // namespace zv::test
