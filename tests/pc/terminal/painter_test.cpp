// The painter on a real ncurses screen whose output goes to a file, so that
// the bytes sent for a change can be counted.

#include "pc/terminal/painter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "pc/terminal/colours.h"
#include "pc/terminal/curses.h"
#include "pc/text/code_page_437.h"

namespace zv::pc {
namespace {

// Whether text holds an SGR sequence (ESC [ n;...;n m) with `number` among
// its numbers: 1 bold, 5 blink, 7 reverse video.
bool sets_attribute(const std::string& text, std::string_view number) {
    for (std::size_t at = text.find("\x1b["); at != std::string::npos;
         at = text.find("\x1b[", at + 1)) {
        const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || text[end] != 'm') {
            continue;
        }
        std::string_view numbers(text.data() + at + 2, end - at - 2);
        for (std::size_t start = 0; start <= numbers.size();) {
            const std::size_t semicolon = std::min(numbers.find(';', start), numbers.size());
            if (numbers.substr(start, semicolon - start) == number) {
                return true;
            }
            start = semicolon + 1;
        }
    }
    return false;
}

// How often `part` occurs in text.
int count_of(const std::string& text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class PaintedTerminal : public testing::Test {
  protected:
    void SetUp() override {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        setenv("COLUMNS", "80", 1);
        setenv("LINES", "25", 1);
        output_ = std::tmpfile();
        input_ = std::fopen("/dev/null", "r");
        ASSERT_NE(output_, nullptr);
        ASSERT_NE(input_, nullptr);
        screen_ = newterm(type_, output_, input_);
        ASSERT_NE(screen_, nullptr) << "terminfo for " << type_ << " missing";
        painter_.emplace();
        frame_.fill(ScreenCell{});
    }
    void TearDown() override {
        painter_.reset();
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
        std::fflush(output_);
        int fd = fileno(output_);
        struct stat status {};
        fstat(fd, &status);
        std::string bytes(static_cast<std::size_t>(status.st_size) - read_, '\0');
        ssize_t got = pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(read_));
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        read_ += bytes.size();
        return bytes;
    }

    ScreenCell& at(int row, int column) {
        return frame_[static_cast<std::size_t>(row * screen_columns + column)];
    }

    const char* type_ = "xterm-256color";
    std::FILE* output_ = nullptr;
    std::FILE* input_ = nullptr;
    SCREEN* screen_ = nullptr;
    std::optional<TerminalPainter> painter_;
    ScreenFrame frame_{};
    CursorState cursor_{1, 1, true};
    std::size_t read_ = 0;
};

TEST_F(PaintedTerminal, SendsOnlyWhatChangedAndNothingWhenNothingDid) {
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

    for (int column = 0; column < 10; ++column) {
        at(3, column) = {static_cast<std::uint8_t>('0' + column), 0x07};
    }
    painter_->draw(frame_, cursor_);
    std::string ten_cells = sent();
    EXPECT_NE(ten_cells.find("0123456789"), std::string::npos);
    // One run: the move, light grey on black, the text, ncurses' return to
    // its normal attributes.
    EXPECT_LT(ten_cells.size(), 48u) << ten_cells;
}

// Light grey on black is a colour pair like the others: going back to it
// between cells costs a foreground and a background (10 bytes), not a
// reset to the terminal's defaults, and the terminal's own colours (which
// may be dark on light) show nowhere, not even where the screen was cleared.
TEST_F(PaintedTerminal, LightGreyOnBlackIsAPairOfItsOwn) {
    painter_->draw(frame_, cursor_);
    std::string first = sent();
    std::size_t clear = first.find("\x1b[2J");
    ASSERT_NE(clear, std::string::npos) << first;
    EXPECT_NE(first.rfind("\x1b[37m\x1b[40m", clear), std::string::npos)
        << "cleared in light grey on black: " << first;

    for (int column = 0; column < 80; column += 10) {
        for (int k = 0; k < 9; ++k) {
            at(4, column + k) = {'A', 0x1e};  // yellow on blue
        }
    }
    painter_->draw(frame_, cursor_);
    std::string row = sent();
    EXPECT_EQ(count_of(row, "A\x1b[37m\x1b[40m \x1b[93m\x1b[44mA"), 7) << row;
    EXPECT_LT(row.size(), 8 * (9 + 20) + 30u) << row;

    painter_->redraw_all();
    painter_->draw(frame_, cursor_);
    std::string again = sent();
    clear = again.find("\x1b[2J");
    ASSERT_NE(clear, std::string::npos) << again;
    EXPECT_NE(again.rfind("\x1b[37m\x1b[40m", clear), std::string::npos) << again;
}

// What ncurses holds for each cell after a draw: every attribute byte in
// the colours of its look (each pair defined when first used) and every
// glyph, whether its cell went out in a run with its neighbours or alone.
TEST_F(PaintedTerminal, EveryAttributeShowsInItsLooksColours) {
    painter_->draw(frame_, cursor_);
    for (int i = 0; i < 256; ++i) {
        at(2 + i / 80, i % 80) = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};
    }
    at(24, 79) = {'Z', 0x4e};  // alone, and in the corner that cannot take the cursor
    painter_->draw(frame_, cursor_);
    for (int i = 0; i <= 256; ++i) {
        const int row = i < 256 ? 2 + i / 80 : 24;
        const int column = i < 256 ? i % 80 : 79;
        const ScreenCell& cell = at(row, column);
        cchar_t shown;
        ASSERT_EQ(mvin_wch(row, column, &shown), OK);
        wchar_t text[CCHARW_MAX + 1] = {};
        attr_t attributes = 0;
        short pair = 0;
        ASSERT_EQ(getcchar(&shown, text, &attributes, &pair, nullptr), OK);
        const std::string glyph(cp437_glyph(cell.character));
        char utf8[8] = {};
        std::wcrtomb(utf8, text[0], nullptr);
        EXPECT_EQ(utf8, glyph) << "cell " << i;
        const CellLook look = look_of(cell.attribute, COLORS);
        EXPECT_EQ((attributes & A_BLINK) != 0, look.blink) << "cell " << i;
        short foreground = -1;
        short background = -1;
        ASSERT_EQ(pair_content(pair, &foreground, &background), OK);
        EXPECT_EQ(foreground, look.foreground) << "cell " << i;
        EXPECT_EQ(background, look.background) << "cell " << i;
    }
}

TEST_F(PaintedTerminal, DrawsEveryGlyphOfTheCodePage) {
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
    painter_->draw(frame_, CursorState{7, 10, true});
    EXPECT_EQ(sent(), "\x1b[?12l\x1b[?25h\x1b[7d") << "shown again, two rows down";
    painter_->draw(frame_, CursorState{26, 1, true});
    EXPECT_EQ(sent(), "\x1b[?25l") << "off the screen: hidden";
}

// The prompt reaches the last row once the screen has scrolled.
TEST_F(PaintedTerminal, TheLastRowTakesTheCursorAtBothEnds) {
    painter_->draw(frame_, CursorState{24, 1, true});
    sent();
    painter_->draw(frame_, CursorState{25, 1, true});
    EXPECT_EQ(sent(), "\x1b[25d");
    painter_->draw(frame_, CursorState{25, 80, true});
    EXPECT_EQ(sent(), "\x1b[80G");
    painter_->draw(frame_, CursorState{26, 1, true});
    sent();
    painter_->draw(frame_, CursorState{25, 5, true});
    EXPECT_EQ(sent(), "\x1b[?12l\x1b[?25h\x1b[5G") << "shown again on the last row";
}

TEST_F(PaintedTerminal, SmallWindowShowsAMessageAndTheScreenWhenItGrowsBack) {
    at(0, 0) = {'Q', 0x07};
    painter_->draw(frame_, cursor_);
    sent();

    resize_term(20, 60);
    painter_->redraw_all();
    painter_->draw(frame_, cursor_);
    std::string message = sent();
    EXPECT_NE(message.find("Make the window at least 80x24 (now 60x20)"), std::string::npos)
        << message;
    EXPECT_EQ(message.find('Q'), std::string::npos) << "no screen cell while too small";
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

// What ncurses holds for a row of the terminal, as UTF-8.
std::string terminal_row(int row) {
    std::string text;
    for (int column = 0; column < COLS; ++column) {
        cchar_t shown;
        wchar_t glyph[CCHARW_MAX + 1] = {};
        attr_t attributes = 0;
        short pair = 0;
        mvin_wch(row, column, &shown);
        getcchar(&shown, glyph, &attributes, &pair, nullptr);
        char utf8[8] = {};
        std::wcrtomb(utf8, glyph[0], nullptr);
        text += utf8;
    }
    return text;
}

// A window of 24 rows shows 24 of the 25: the lowest blank row is left out
// (the cursor's row never is), the rows below it move up, and the corner
// shows the mark; the cursor keeps to its text.
TEST_F(PaintedTerminal, TwentyFourRowsLeaveOutTheLowestBlankRowAndMarkTheCorner) {
    resize_term(24, 80);
    for (int row = 0; row < screen_rows; ++row) {
        const std::string text = "row " + std::to_string(row + 1);
        for (std::size_t column = 0; column < text.size(); ++column) {
            at(row, static_cast<int>(column)) = {static_cast<std::uint8_t>(text[column]), 0x07};
        }
    }
    for (int column = 0; column < 80; ++column) {
        at(3, column) = {' ', 0x07};   // row 4 blank
        at(12, column) = {' ', 0x17};  // row 13 blanks on blue: not blank
    }
    painter_->draw(frame_, CursorState{25, 3, true});
    sent();
    int cursor_row = 0;
    int cursor_column = 0;
    getyx(stdscr, cursor_row, cursor_column);  // before reading the rows moves it
    EXPECT_EQ(cursor_row, 23) << "the cursor on PC row 25, shown at the last row";
    EXPECT_EQ(cursor_column, 2);
    EXPECT_EQ(painter_->folded(), 4);
    EXPECT_TRUE(terminal_row(2).starts_with("row 3 ")) << terminal_row(2);
    EXPECT_TRUE(terminal_row(3).starts_with("row 5 ")) << terminal_row(3);
    EXPECT_TRUE(terminal_row(23).starts_with("row 25 ")) << terminal_row(23);
    EXPECT_TRUE(terminal_row(23).ends_with("↕")) << terminal_row(23);

    // The cursor on the blank row keeps it; the next blank one up goes.
    for (int column = 0; column < 80; ++column) {
        at(1, column) = {' ', 0x07};
    }
    painter_->draw(frame_, CursorState{4, 1, true});
    getyx(stdscr, cursor_row, cursor_column);
    EXPECT_EQ(cursor_row, 2);
    EXPECT_EQ(painter_->folded(), 2);
    EXPECT_TRUE(terminal_row(1).starts_with("row 3 ")) << terminal_row(1);
    EXPECT_TRUE(terminal_row(2).starts_with("    ")) << "row 4, the cursor's";
    EXPECT_TRUE(terminal_row(3).starts_with("row 5 ")) << terminal_row(3);

    resize_term(25, 80);
    painter_->redraw_all();
    painter_->draw(frame_, CursorState{4, 1, true});
    EXPECT_EQ(painter_->folded(), 0);
    EXPECT_TRUE(terminal_row(1).starts_with("    ")) << "row 2 shown again";
    EXPECT_TRUE(terminal_row(23).starts_with("row 24 ")) << terminal_row(23);
    EXPECT_FALSE(terminal_row(23).ends_with("↕")) << "no mark without a fold";
}

TEST_F(PaintedTerminal, BlinkAndBrightColours) {
    painter_->draw(frame_, cursor_);
    sent();
    at(0, 0) = {'B', 0x8e};  // blinking yellow on black
    painter_->draw(frame_, cursor_);
    std::string blink = sent();
    EXPECT_TRUE(sets_attribute(blink, "5")) << blink;
    EXPECT_NE(blink.find("93"), std::string::npos) << "bright yellow: " << blink;
}

// 8 colours in 64 pairs leave no pair for light grey on black but pair 0;
// with no colours at all, bright is bold and a background reverse video.
class EightColourTerminal : public PaintedTerminal {
  protected:
    EightColourTerminal() { type_ = "xterm"; }
};

class MonochromeTerminal : public PaintedTerminal {
  protected:
    MonochromeTerminal() { type_ = "vt100"; }
};

TEST_F(EightColourTerminal, LightGreyOnBlackIsTheNormalPairAndBrightIsBold) {
    ASSERT_EQ(COLOR_PAIRS, 64);
    painter_->draw(frame_, cursor_);
    sent();
    at(2, 0) = {'Y', 0x1e};  // yellow on blue
    at(2, 1) = {'g', 0x07};
    painter_->draw(frame_, cursor_);
    std::string cells = sent();
    EXPECT_TRUE(sets_attribute(cells, "1")) << "bold: " << cells;
    EXPECT_NE(cells.find("\x1b[33m\x1b[44mY"), std::string::npos) << cells;
    EXPECT_NE(cells.find("\x1b[39;49m\x1b[37m\x1b[40mg"), std::string::npos) << cells;
}

TEST_F(MonochromeTerminal, BrightIsBoldAndABackgroundReverse) {
    painter_->draw(frame_, cursor_);
    sent();
    at(2, 0) = {'Y', 0x1e};
    at(2, 1) = {'g', 0x07};
    painter_->draw(frame_, cursor_);
    std::string cells = sent();
    EXPECT_EQ(cells.find("\x1b[3"), std::string::npos) << "no colour: " << cells;
    EXPECT_TRUE(sets_attribute(cells, "7")) << "reverse: " << cells;
    EXPECT_NE(cells.find('g'), std::string::npos);
}

}  // namespace
}  // namespace zv::pc
