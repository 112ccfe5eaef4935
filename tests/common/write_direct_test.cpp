/*
 * Checks where write_direct puts characters and attributes in video memory, mostly by comparing
 * the whole screen with a snapshot so that a stray write fails too. The fixture starts from a
 * cleared screen; a test then takes its snapshot, changes it to what it expects, writes and
 * compares. Cells beyond the visible page or on the other adapter are read with peek. The last
 * tests alter BIOS data words first, to show that row length and video segment follow them.
 */
#include "common/write_direct.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_pc.h"

namespace zv {
namespace {

using test::TestPc;

// Row and column count from 1, as in the arguments of write_direct.
struct Cell {
    int row;
    int column;
    char character;
    std::uint8_t attribute;
};

class WriteDirect : public ::testing::Test {
  protected:
    WriteDirect() {
        pc.machine().set_colour(7, 0);
        pc.machine().clear_screen();
    }

    // Each of the 25 strings holds a row's 80 characters followed by its 80 attributes. Column 5
    // therefore has its character at index 4 and its attribute at index 84.
    std::vector<std::string> screen() {
        std::vector<std::string> rows;
        for (int row = 1; row <= 25; ++row) {
            rows.push_back(pc.row(row) + pc.row_attributes(row));
        }
        return rows;
    }

    TestPc pc;
};

// The text with a zero byte is built with an explicit length, since a plain literal would end at
// the zero; that byte must take a cell like the others.
TEST_F(WriteDirect, EachByteWithTheLowByteOfTheAttribute) {
    struct Case {
        std::string text;
        int row, column, attribute;
        std::vector<Cell> cells;
    } cases[] = {
        {"Hi", 1, 1, 0x1E, {{1, 1, 'H', 0x1E}, {1, 2, 'i', 0x1E}}},
        {"AB", 1, 80, 0x4F, {{1, 80, 'A', 0x4F}, {2, 1, 'B', 0x4F}}},  // wraps to the next row
        {"Z", 25, 80, 0x07, {{25, 80, 'Z', 0x07}}},
        {"X", 12, 40, 0x1CE, {{12, 40, 'X', 0xCE}}},  // low byte only
        {std::string("A\0B", 3),
         3,
         5,
         0x9A,
         {{3, 5, 'A', 0x9A}, {3, 6, '\0', 0x9A}, {3, 7, 'B', 0x9A}}},
    };
    for (const Case& c : cases) {
        // Cleared before the snapshot, so text from the previous case is not taken as expected.
        pc.machine().clear_screen();
        std::vector<std::string> expected = screen();
        for (const Cell& cell : c.cells) {
            expected[cell.row - 1][cell.column - 1] = cell.character;
            expected[cell.row - 1][80 + cell.column - 1] = static_cast<char>(cell.attribute);
        }
        write_direct(pc.machine(), c.text, c.row, c.column, c.attribute);
        EXPECT_EQ(screen(), expected) << c.text << " at " << c.row << "," << c.column;
    }
}

TEST_F(WriteDirect, LeavesTheCursorWhereItWas) {
    // The text would end at row 1, column 5, far from 7,9, so a cursor that followed the writing
    // would be noticed.
    pc.machine().move_cursor(7, 9);
    write_direct(pc.machine(), "text", 1, 1, 0x0F);
    EXPECT_EQ(pc.machine().cursor_row(), 7);
    EXPECT_EQ(pc.machine().cursor_column(), 9);
}

TEST_F(WriteDirect, EmptyTextWritesNothing) {
    const std::vector<std::string> before = screen();
    write_direct(pc.machine(), "", 1, 1, 0x4F);
    EXPECT_EQ(screen(), before);
}

TEST_F(WriteDirect, PastTheLastRowLandsBeyondTheVisiblePage) {
    const std::vector<std::string> before = screen();
    write_direct(pc.machine(), "ab", 26, 1, 0x2E);
    EXPECT_EQ(screen(), before);
    // Row 26, column 1 is cell 25 * 80 = 2000. At two bytes a cell that is offset 4000, the first
    // byte after the visible page.
    EXPECT_EQ(pc.machine().peek(FarAddress{colour_video_segment, 4000}), 'a');
    EXPECT_EQ(pc.machine().peek(FarAddress{colour_video_segment, 4001}), 0x2E);
    EXPECT_EQ(pc.machine().peek(FarAddress{colour_video_segment, 4002}), 'b');
}

TEST_F(WriteDirect, RowLengthIsTheBiosColumnCount) {
    // With 40 columns a row, row 2, column 1 is cell 40. The test PC still reads 80 cells a row,
    // so the letter shows up at row 1, column 41.
    pc.machine().poke_word(FarAddress{bios_data_segment, screen_columns_offset}, 40);
    write_direct(pc.machine(), "Q", 2, 1, 0x0A);
    EXPECT_EQ(pc.text(1, 41, 1), "Q");
    EXPECT_EQ(pc.attribute(1, 41), 0x0A);
}

TEST_F(WriteDirect, MonochromeAdapterUsesSegmentB000) {
    Platform& machine = pc.machine();
    const FarAddress equipment{bios_data_segment, equipment_word_offset};
    // Setting both bits of 0x30 selects the monochrome segment; column 2 of row 1 is then offset 2
    // there, and the colour page must stay as it was.
    machine.poke_word(equipment, static_cast<std::uint16_t>(machine.peek_word(equipment) | 0x30));
    const std::vector<std::string> before = screen();
    write_direct(machine, "M", 1, 2, 0x70);
    EXPECT_EQ(machine.peek(FarAddress{mono_video_segment, 2}), 'M');
    EXPECT_EQ(machine.peek(FarAddress{mono_video_segment, 3}), 0x70);
    EXPECT_EQ(screen(), before);
}

TEST_F(WriteDirect, OnlyBothAdapterBitsMeanMonochrome) {
    Platform& machine = pc.machine();
    const FarAddress equipment{bios_data_segment, equipment_word_offset};
    const std::uint16_t colour_modes[] = {0x00, 0x10, 0x20};
    for (std::uint16_t mode : colour_modes) {
        // Both bits are cleared before the mode is put in. Without that, 0x10 left from one round
        // and 0x20 from the next would add up to 0x30, which means monochrome.
        machine.poke_word(
            equipment, static_cast<std::uint16_t>((machine.peek_word(equipment) & ~0x30) | mode));
        machine.clear_screen();
        write_direct(machine, "C", 5, 5, 0x1F);
        EXPECT_EQ(pc.text(5, 5, 1), "C") << mode;
    }
}

}  // namespace
}  // namespace zv
