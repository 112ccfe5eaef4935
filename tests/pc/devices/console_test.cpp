// The console model on video memory: wrapping, scrolling, clearing, colours.

#include "pc/devices/console.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/devices/video_memory.h"

namespace zv::pc {
namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    // Reads the cells straight from video memory, not through the console, so a test sees what was
    // really stored.
    std::string row(int r) {
        std::string text;
        for (int c = 1; c <= VideoMemory::columns; ++c) {
            text.push_back(static_cast<char>(video.character(r, c)));
        }
        return text;
    }
    std::string attributes(int r) {
        std::string bytes;
        for (int c = 1; c <= VideoMemory::columns; ++c) {
            bytes.push_back(static_cast<char>(video.attribute(r, c)));
        }
        return bytes;
    }
    // Every row holds its own letter, so a scroll shows which row went where.
    void fill_rows() {
        // Row 25 gets only 79 letters, because an 80th would fill the last cell and scroll the
        // picture away. Cell 80 of that row therefore keeps what it held, and tests that scroll it
        // up find a blank there.
        for (int r = 1; r <= VideoMemory::rows; ++r) {
            console.move_cursor(r, 1);
            console.print(
                std::string(r == VideoMemory::rows ? 79 : 80, static_cast<char>('A' + r - 1)));
        }
    }

    // Must be declared before the console, which is constructed on it; members are initialised in
    // order of declaration.
    VideoMemory video;
    Console console{video};
};

TEST_F(ConsoleTest, PrintWrapsAtColumn80ToTheNextRow) {
    // The background goes into the high four bits and the foreground into the low four: 1 * 16 +
    // 14 is 0x1E.
    console.set_colour(14, 1);
    console.move_cursor(3, 79);
    console.print("XYZ");
    EXPECT_EQ(video.character(3, 79), 'X');
    EXPECT_EQ(video.character(3, 80), 'Y');
    EXPECT_EQ(video.character(4, 1), 'Z');
    EXPECT_EQ(video.attribute(4, 1), 0x1E);
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 2);
}

TEST_F(ConsoleTest, WritingTheLastCellScrollsAndTheNewRowTakesTheCurrentBackground) {
    fill_rows();
    console.set_colour(15, 4);
    // The write fills the one cell fill_rows left blank, and the scroll follows at once, without
    // waiting for another character. Row A drops off the top, X moves from row 24 to 23, and the
    // finished Y row lands on 24 with its mark.
    console.move_cursor(25, 80);
    console.print("!");
    EXPECT_EQ(row(1), std::string(80, 'B'));
    EXPECT_EQ(row(23), std::string(80, 'X'));
    EXPECT_EQ(row(24), std::string(79, 'Y') + "!");
    EXPECT_EQ(video.attribute(24, 80), 0x4F);
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(attributes(25), std::string(80, '\x4F'));
    EXPECT_EQ(console.row(), 25);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, PrintLineOnRow25ScrollsOnce) {
    fill_rows();
    console.set_colour(7, 1);
    console.move_cursor(25, 1);
    // The text replaces the first four Ys, then the line end scrolls. A second scroll would have
    // put the text on row 23.
    console.print_line("last");
    EXPECT_EQ(row(24).substr(0, 5), "lastY");
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(attributes(25), std::string(80, '\x17'));
    EXPECT_EQ(console.row(), 25);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, PrintLineEndsAtColumnOneOfTheNextRow) {
    console.move_cursor(5, 10);
    console.print_line("abc");
    EXPECT_EQ(console.row(), 6);
    EXPECT_EQ(console.column(), 1);
    // An empty text still ends its line, so the cursor goes down one row.
    console.print_line("");
    EXPECT_EQ(console.row(), 7);
}

TEST_F(ConsoleTest, ClearFillsBlanksInTheCurrentColoursAndHomesTheCursor) {
    fill_rows();
    // The rows were filled in the console's starting colours, so finding 14 on 3, or 0x3E,
    // everywhere proves that clearing rewrites attributes as well as characters.
    console.set_colour(14, 3);
    console.clear();
    for (int r = 1; r <= 25; ++r) {
        ASSERT_EQ(row(r), std::string(80, ' ')) << "row " << r;
        ASSERT_EQ(attributes(r), std::string(80, '\x3E')) << "row " << r;
    }
    EXPECT_EQ(console.row(), 1);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleTest, ControlBytesActAsOnTheDosConsole) {
    console.move_cursor(2, 1);
    // The CR returns to column 1, where C replaces A and leaves the cursor on column 2. The LF
    // goes down to row 3 in that column, so D stands in column 2. E lands in column 9, F takes its
    // place, and the cursor ends on 10.
    console.print("AB\rC\nD\tE\bF");
    EXPECT_EQ(row(2).substr(0, 3), "CB ");
    // LF keeps the column; the tab runs to column 9; BS steps back onto E.
    EXPECT_EQ(row(3).substr(0, 10), " D      F ");
    EXPECT_EQ(console.row(), 3);
    EXPECT_EQ(console.column(), 10);
}

TEST_F(ConsoleTest, LineFeedOnRow25Scrolls) {
    fill_rows();
    console.move_cursor(25, 5);
    // Unlike print_line, a bare line feed scrolls without going back to column 1, so column 5
    // stays.
    console.print("\n");
    EXPECT_EQ(row(24), std::string(79, 'Y') + " ");
    EXPECT_EQ(console.row(), 25);
    EXPECT_EQ(console.column(), 5);
}

TEST_F(ConsoleTest, ColoursBecomeAttributeBytes) {
    const struct {
        int foreground, background;
        std::uint8_t attribute;
    } cases[] = {
        {7, 0, 0x07},  {15, 1, 0x1F}, {0, 2, 0x20},  {14, 6, 0x6E},
        {16, 0, 0x80}, {20, 6, 0xE4}, {31, 7, 0xFF},
    };
    for (const auto& c : cases) {
        console.set_colour(c.foreground, c.background);
        EXPECT_EQ(console.attribute(), c.attribute) << c.foreground << " on " << c.background;
        console.move_cursor(1, 1);
        console.print("x");
        EXPECT_EQ(video.attribute(1, 1), c.attribute);
    }
}

TEST_F(ConsoleTest, CursorMovesStayOnTheScreen) {
    // Positions off the screen go to the nearest edge, each coordinate by itself, and are not
    // ignored.
    console.move_cursor(0, 0);
    EXPECT_EQ(console.row(), 1);
    EXPECT_EQ(console.column(), 1);
    console.move_cursor(30, 99);
    EXPECT_EQ(console.row(), 25);
    EXPECT_EQ(console.column(), 80);
}

TEST_F(ConsoleTest, EveryWriteMovesTheChangeCounter) {
    const auto before = video.changes();
    console.print("a");
    EXPECT_GT(video.changes(), before);
}

TEST_F(ConsoleTest, WritingWhatACellAlreadyHoldsIsNoChange) {
    console.move_cursor(3, 5);
    console.print("ab");
    const auto before = video.changes();
    // Neither moving the cursor nor rewriting equal bytes may count. In the last print only the b
    // differs, and that one cell is enough to move the counter.
    console.move_cursor(3, 5);
    console.print("ab");
    EXPECT_EQ(video.changes(), before);
    console.move_cursor(3, 5);
    console.print("aB");
    EXPECT_GT(video.changes(), before);
}

}  // namespace
}  // namespace zv::pc
