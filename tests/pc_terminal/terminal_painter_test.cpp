// The painter on a real ncurses screen whose output goes to a file, so that
// the bytes sent for a change can be counted.

#include "pc/terminal_painter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/terminal_curses.h"

namespace zv::pc {
namespace {

// Whether text holds an SGR sequence (ESC [ n;...;n m) whose last number is
// 5, blink on.
bool sets_blink(const std::string& text) {
    // The search goes on one byte after each match, so every sequence in the text is looked at. In
    // "\x1b[0;5m" the numbers are "0;5", which ends in ";5" and counts. "38;5;11" ends in ";11"
    // and does not, although a 5 stands inside it.
    for (std::size_t at = text.find("\x1b["); at != std::string::npos;
         at = text.find("\x1b[", at + 1)) {
        const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
        // A sequence with another final letter, such as the cursor move "\x1b[5;10H", or one cut
        // off by the end of the text is passed over.
        if (end != std::string::npos && text[end] == 'm') {
            const std::string numbers = text.substr(at + 2, end - at - 2);
            if (numbers == "5" || numbers.ends_with(";5")) {
                return true;
            }
        }
    }
    return false;
}

// Gives each test a curses screen of its own and a painter on it. A test changes frame_ through
// at(), draws, and looks at the bytes sent() returns; a call whose result is dropped only moves
// the starting point past the earlier output.
class PaintedTerminal : public testing::Test {
  protected:
    void SetUp() override {
        // ncurses takes the output encoding from the locale, so this must come before newterm for
        // the glyphs to leave as UTF-8.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        // The output is a file and has no window size to ask for; ncurses takes the size from
        // these two variables instead.
        setenv("COLUMNS", "80", 1);
        setenv("LINES", "25", 1);
        output_ = std::tmpfile();
        input_ = std::fopen("/dev/null", "r");
        ASSERT_NE(output_, nullptr);
        ASSERT_NE(input_, nullptr);
        screen_ = newterm("xterm-256color", output_, input_);
        ASSERT_NE(screen_, nullptr) << "terminfo for xterm-256color missing";
        // The painter is held in an optional so that it can be made after the screen and, in
        // TearDown, destroyed before it.
        painter_.emplace();
        frame_.fill(ScreenCell{});
    }
    void TearDown() override {
        painter_.reset();
        // TearDown also runs after a failed assertion in SetUp, when there may be no screen to
        // end.
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
        }
        std::fclose(output_);
        std::fclose(input_);
        unsetenv("COLUMNS");
        unsetenv("LINES");
    }

    // What the terminal was sent since the last call.
    std::string sent() {
        // fstat sees only what has reached the file, not what stdio still buffers.
        std::fflush(output_);
        int fd = fileno(output_);
        struct stat status {};
        fstat(fd, &status);
        std::string bytes(static_cast<std::size_t>(status.st_size) - read_, '\0');
        // pread leaves the file offset alone. The stream writes through the same descriptor, so a
        // seek here would misplace the next output.
        ssize_t got = pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(read_));
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        read_ += bytes.size();
        return bytes;
    }

    // Row and column count from 0, unlike CursorState, which counts from 1: with 80 columns,
    // at(10, 20) is cell 820.
    ScreenCell& at(int row, int column) {
        return frame_[static_cast<std::size_t>(row * screen_columns + column)];
    }

    std::FILE* output_ = nullptr;
    std::FILE* input_ = nullptr;
    SCREEN* screen_ = nullptr;
    std::optional<TerminalPainter> painter_;
    ScreenFrame frame_{};
    CursorState cursor_{1, 1, true};
    std::size_t read_ = 0;
};

TEST_F(PaintedTerminal, SendsOnlyWhatChangedAndNothingWhenNothingDid) {
    // The first draw paints the whole screen; its bytes are dropped so that the next sent() covers
    // the second draw alone.
    painter_->draw(frame_, cursor_);
    sent();
    painter_->draw(frame_, cursor_);
    EXPECT_EQ(sent(), "") << "an unchanged frame sends no byte";

    at(10, 20) = {0xc9, 0x1f};  // a box corner, white on blue
    painter_->draw(frame_, cursor_);
    std::string one_cell = sent();
    EXPECT_NE(one_cell.find("\xe2\x95\x94"), std::string::npos) << "the corner as UTF-8";
    // A cursor move, the colours, the glyph, the cursor back and the normal
    // colours again: far less than a row.
    EXPECT_LT(one_cell.size(), 64u) << one_cell;
    std::printf("bytes sent for one changed cell: %zu\n", one_cell.size());

    // Ten neighbours in one colour must go out as one run: below 30 bytes, the ten digits leave at
    // most 19 for everything else.
    for (int column = 0; column < 10; ++column) {
        at(3, column) = {static_cast<std::uint8_t>('0' + column), 0x07};
    }
    painter_->draw(frame_, cursor_);
    std::string ten_cells = sent();
    EXPECT_NE(ten_cells.find("0123456789"), std::string::npos);
    EXPECT_LT(ten_cells.size(), 30u) << ten_cells;
}

TEST_F(PaintedTerminal, DrawsEveryGlyphOfTheCodePage) {
    // The codes fill rows 0 to 2 and 16 cells of row 3; code 255 lands at row 3, column 15.
    for (int i = 0; i < 256; ++i) {
        at(i / 80, i % 80) = {static_cast<std::uint8_t>(i), 0x07};
    }
    painter_->draw(frame_, cursor_);
    std::string bytes = sent();
    for (std::string_view glyph : {"☺", "♥", "◘", "►", "↕", "¶", "⌂", "Ç", "░", "▓",
                                   "│", "╬", "█", "▀", "α", "ß", "≡", "■", "¥", "ƒ"}) {
        EXPECT_NE(bytes.find(glyph), std::string::npos) << glyph;
    }
}

TEST_F(PaintedTerminal, CursorMovesAndHidesWithoutRedrawingCells) {
    painter_->draw(frame_, cursor_);
    sent();
    painter_->draw(frame_, CursorState{5, 10, true});
    EXPECT_EQ(sent(), "\x1b[5;10H");
    painter_->draw(frame_, CursorState{5, 10, false});
    EXPECT_EQ(sent(), "\x1b[?25l") << "hidden";
    painter_->draw(frame_, CursorState{5, 10, false});
    EXPECT_EQ(sent(), "");
    // The terminal's cursor still stands at row 5, column 10 while hidden, so after the sequences
    // that show it a move to row 7 alone is enough.
    painter_->draw(frame_, CursorState{7, 10, true});
    EXPECT_EQ(sent(), "\x1b[?12l\x1b[?25h\x1b[7d") << "shown again, two rows down";
    // Row 26 is one past the last row; only the hiding is sent, with no move.
    painter_->draw(frame_, CursorState{26, 1, true});
    EXPECT_EQ(sent(), "\x1b[?25l") << "off the screen: hidden";
}

TEST_F(PaintedTerminal, SmallWindowShowsAMessageAndTheScreenWhenItGrowsBack) {
    at(0, 0) = {'Q', 0x07};
    painter_->draw(frame_, cursor_);
    sent();

    // resize_term takes rows first, while the message gives columns first.
    resize_term(20, 60);
    painter_->redraw_all();
    painter_->draw(frame_, cursor_);
    std::string message = sent();
    EXPECT_NE(message.find("Make the window at least 80x25 (now 60x20)"), std::string::npos)
        << message;
    // The message holds neither Q nor R, so these letters can only come from cells of the frame.
    EXPECT_EQ(message.find('Q'), std::string::npos) << "no screen cell while too small";
    // This change is made while the window is too small; it must send nothing now and still show
    // up after the window has grown.
    at(1, 0) = {'R', 0x07};
    painter_->draw(frame_, cursor_);
    EXPECT_EQ(sent(), "") << "the screen's changes wait";

    resize_term(25, 80);
    painter_->redraw_all();
    painter_->draw(frame_, cursor_);
    std::string back = sent();
    EXPECT_NE(back.find('Q'), std::string::npos);
    EXPECT_NE(back.find('R'), std::string::npos);
    EXPECT_EQ(back.find("Make the window"), std::string::npos);
}

TEST_F(PaintedTerminal, BlinkAndBrightColours) {
    painter_->draw(frame_, cursor_);
    sent();
    // 0x8e is the blink bit 0x80, background 0 and foreground 0x0e; 93 is the SGR number of a
    // bright yellow foreground.
    at(0, 0) = {'B', 0x8e};  // blinking yellow on black
    painter_->draw(frame_, cursor_);
    std::string blink = sent();
    EXPECT_TRUE(sets_blink(blink)) << blink;
    EXPECT_NE(blink.find("93"), std::string::npos) << "bright yellow: " << blink;
}

}  // namespace
}  // namespace zv::pc
