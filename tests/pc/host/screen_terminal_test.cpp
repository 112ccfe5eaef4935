// The terminal on the PC's screen: what a program writes, read back from
// video memory as rows of code page 437 text and DOS attributes; the bytes
// keys and the mouse send back.

#include "pc/host/screen_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/devices/keyboard_layout.h"
#include "support/test_pc.h"

namespace zv::pc {
namespace {

using test::padded;

class ScreenTerminalTest : public ::testing::Test {
  protected:
    ScreenTerminalTest() { pc.machine().clear_screen(); }

    // The screen as the program left it, with the terminal gone.
    void write(std::string_view bytes) {
        ScreenTerminal screen(pc.machine());
        screen.feed(bytes);
    }

    test::TestPc pc;
};

TEST_F(ScreenTerminalTest, TextAndLineEndsStartWhereTheCursorStands) {
    pc.machine().print_line("C:\\>RUN");
    write("hello\r\nworld");
    EXPECT_EQ(pc.row(1), padded("C:\\>RUN"));
    EXPECT_EQ(pc.row(2), padded("hello"));
    EXPECT_EQ(pc.row(3), padded("world"));
    EXPECT_EQ(pc.row_attributes(2), std::string(80, '\x07'));
    EXPECT_EQ(pc.machine().cursor().row, 3);
    EXPECT_EQ(pc.machine().cursor().column, 6);
}

TEST_F(ScreenTerminalTest, ColoursBecomeDosAttributes) {
    struct Case {
        std::string_view bytes;
        std::uint8_t attribute;
    };
    const std::vector<Case> cases = {
        {"\x1b[31m", 0x04},                // red
        {"\x1b[34m", 0x01},                // blue
        {"\x1b[33;44m", 0x16},             // brown on blue
        {"\x1b[1;31;44m", 0x1C},           // bold: the bright colour
        {"\x1b[91m", 0x0C},                // bright red
        {"\x1b[36;101m", 0x43},            // a bright background shows dark
        {"\x1b[7m", 0x70},                 // reverse
        {"\x1b[5;32m", 0x82},              // blink
        {"\x1b[38;5;11m", 0x0E},           // 256 colours: yellow
        {"\x1b[38;2;255;255;85m", 0x0E},   // RGB: the nearest DOS colour
        {"\x1b[38;2;170;85;0m", 0x06},     // brown
        {"\x1b[31;44m\x1b[0m", 0x07},      // reset
        {"\x1b[31;44m\x1b[39;49m", 0x07},  // default colours
    };
    for (const Case& test : cases) {
        pc.machine().clear_screen();
        write(std::string(test.bytes) + "X");
        EXPECT_EQ(pc.attribute(1, 1), test.attribute) << test.bytes.substr(1);
        EXPECT_EQ(pc.row(1), padded("X")) << test.bytes.substr(1);
    }
}

TEST_F(ScreenTerminalTest, ClearScreenClearsThePcScreenInThePensBackground) {
    for (int row = 1; row <= 25; ++row) {
        pc.machine().move_cursor(row, 1);
        pc.machine().print("earlier output");
    }
    write("\x1b[44m\x1b[2J\x1b[Htop");
    EXPECT_EQ(pc.row(1), padded("top"));
    EXPECT_EQ(pc.row_attributes(1), std::string(80, '\x17'));
    for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(pc.row(row), padded("")) << row;
        EXPECT_EQ(pc.row_attributes(row), std::string(80, '\x17')) << row;
    }
}

TEST_F(ScreenTerminalTest, EraseToTheEndOfTheLineAndOfTheScreen) {
    write("abcdef\r\nghijkl\x1b[1;3H\x1b[K\x1b[2;5H\x1b[1K");
    EXPECT_EQ(pc.row(1), padded("ab"));
    EXPECT_EQ(pc.row(2), padded("     l"));
    write("\x1b[H\x1b[J");
    EXPECT_EQ(pc.row(1), padded(""));
    EXPECT_EQ(pc.row(2), padded(""));
}

TEST_F(ScreenTerminalTest, CursorMovesAndItsVisibilityAreThePcCursor) {
    write("\x1b[5;10HX\x1b[2AY\x1b[3DZ\x1b[?25l");
    EXPECT_EQ(pc.text(5, 10, 1), "X");
    EXPECT_EQ(pc.text(3, 11, 1), "Y");
    EXPECT_EQ(pc.text(3, 9, 1), "Z");
    EXPECT_EQ(pc.machine().cursor().row, 3);
    EXPECT_EQ(pc.machine().cursor().column, 10);
    EXPECT_FALSE(pc.machine().cursor().visible);
    write("\x1b[?25h\x1b[99;99H");
    EXPECT_TRUE(pc.machine().cursor().visible);
    EXPECT_EQ(pc.machine().cursor().row, 25);
    EXPECT_EQ(pc.machine().cursor().column, 80);
}

TEST_F(ScreenTerminalTest, ALineEndOnRow25ScrollsTheScreenUp) {
    std::string lines;
    for (int line = 1; line <= 26; ++line) {
        lines += (line > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(line);
    }
    write("\x1b[33m" + lines);
    EXPECT_EQ(pc.row(1), padded("line 2"));
    EXPECT_EQ(pc.row(24), padded("line 25"));
    EXPECT_EQ(pc.row(25), padded("line 26"));
    EXPECT_EQ(pc.attribute(25, 1), 0x06);
    EXPECT_EQ(pc.attribute(25, 8), 0x06);  // the new row blank in the pen's colours
}

// A terminal of 24 rows is the PC's rows 1 to 24; row 25 stays blank. One
// started with the cursor on row 25 moves the screen up a row first, and
// one that shrinks does too, as a terminal window does.
TEST_F(ScreenTerminalTest, ATerminalOf24RowsIsThePcsTopRowsAndKeepsRow25Blank) {
    for (int line = 1; line <= 25; ++line) {
        pc.machine().print(std::string(line > 1 ? "\r\n" : "") + "row " + std::to_string(line));
    }
    ASSERT_EQ(pc.machine().cursor().row, 25);
    {
        ScreenTerminal screen(pc.machine(), 24);
        EXPECT_EQ(pc.row(1), padded("row 2"));
        EXPECT_EQ(pc.row(24), padded("row 25"));
        EXPECT_EQ(pc.row(25), padded(""));
        EXPECT_EQ(pc.machine().cursor().row, 24);
        screen.feed(" and on\r\nnext\r\nlast");
        EXPECT_EQ(pc.row(1), padded("row 4"));
        EXPECT_EQ(pc.row(22), padded("row 25 and on"));
        EXPECT_EQ(pc.row(24), padded("last"));
        EXPECT_EQ(pc.row(25), padded("")) << "not the terminal's";
        EXPECT_EQ(pc.attribute(25, 1), 0x07);

        screen.resize(25);
        screen.feed("\x1b[25;1Hbottom");
        EXPECT_EQ(pc.row(25), padded("bottom"));
        screen.resize(24);
        EXPECT_EQ(pc.row(24), padded("bottom")) << "moved up with the cursor";
        EXPECT_EQ(pc.row(25), padded(""));
        EXPECT_EQ(pc.machine().cursor().row, 24);
    }

    pc.machine().clear_screen();
    pc.machine().print("top");
    ScreenTerminal screen(pc.machine(), 24);
    screen.feed("\x1b[2J\x1b[30;1Hend");
    EXPECT_EQ(pc.row(1), padded(""));
    EXPECT_EQ(pc.row(24), padded("end")) << "the terminal's last row";
}

TEST_F(ScreenTerminalTest, LongLinesWrapAndTheLastCellDoesNotScroll) {
    write(std::string(80, 'A') + "BC");
    EXPECT_EQ(pc.row(1), std::string(80, 'A'));
    EXPECT_EQ(pc.row(2), padded("BC"));

    pc.machine().clear_screen();
    pc.machine().print("top");
    write("\x1b[25;1H" + std::string(80, 'Z'));
    EXPECT_EQ(pc.row(1), padded("top"));
    EXPECT_EQ(pc.row(25), std::string(80, 'Z'));
}

TEST_F(ScreenTerminalTest, UnicodeBecomesCodePage437) {
    write("┌─┐\r\n│é│\r\n└─┘ ░▒▓ ☺ €\r\n\x1b(0lqk\x1b(B x");
    EXPECT_EQ(pc.row(1), padded("\xDA\xC4\xBF"));
    EXPECT_EQ(pc.row(2), padded("\xB3\x82\xB3"));
    EXPECT_EQ(pc.row(3), padded("\xC0\xC4\xD9 \xB0\xB1\xB2 \x01 ?"));  // no euro sign
    EXPECT_EQ(pc.row(4), padded("\xDA\xC4\xBF x"));                    // line drawing set
}

TEST_F(ScreenTerminalTest, TheAlternateScreenGivesTheScreenBeforeItBack) {
    pc.machine().print_line("C:\\>LESS");
    ScreenTerminal screen(pc.machine());
    screen.feed("\x1b[?1049h\x1b[Hfull screen");
    EXPECT_EQ(pc.row(1), padded("full screen"));
    EXPECT_EQ(pc.row(2), padded(""));
    screen.feed("\x1b[?1049l");
    EXPECT_EQ(pc.row(1), padded("C:\\>LESS"));
    EXPECT_EQ(pc.machine().cursor().row, 2);
    EXPECT_EQ(pc.machine().cursor().column, 1);
}

TEST_F(ScreenTerminalTest, OnlyCellsThatChangeAreWritten) {
    pc.machine().print("same");
    const std::uint64_t before = pc.machine().video_changes();
    write("\x1b[Hsame");
    EXPECT_EQ(pc.machine().video_changes(), before);
    write("\x1b[Hsome");
    EXPECT_GT(pc.machine().video_changes(), before);
    EXPECT_EQ(pc.row(1), padded("some"));
}

Keystroke named(std::string_view name) {
    Keystroke key;
    EXPECT_TRUE(key_by_name(name, key)) << name;
    return key;
}

TEST_F(ScreenTerminalTest, KeysBecomeWhatATerminalSends) {
    struct Case {
        Keystroke key;
        std::string_view bytes;
    };
    const std::vector<Case> cases = {
        {named("Enter"), "\r"},
        {named("Backspace"), "\x7f"},
        {named("Tab"), "\t"},
        {named("Esc"), "\x1b"},
        {named("Up"), "\x1b[A"},
        {named("Down"), "\x1b[B"},
        {named("Right"), "\x1b[C"},
        {named("Left"), "\x1b[D"},
        {named("Home"), "\x1b[H"},
        {named("End"), "\x1b[F"},
        {named("PgUp"), "\x1b[5~"},
        {named("PgDn"), "\x1b[6~"},
        {named("Ins"), "\x1b[2~"},
        {named("Del"), "\x1b[3~"},
        {named("F1"), "\x1bOP"},
        {named("F5"), "\x1b[15~"},
        {named("F12"), "\x1b[24~"},
        {named("Ctrl+C"), "\x03"},
        {named("a"), "a"},
        {named("Space"), " "},
        {keystroke_for_character(0x84), "\xC3\xA4"},  // the PC's a-umlaut
        {alt_keystroke('x'), "\x1bx"},
        {Keystroke{0, 0x0F}, "\x1b[Z"},     // Shift+Tab
        {Keystroke{0, 0x74}, "\x1b[1;5C"},  // Ctrl+Right
        {Keystroke{0, 0x54}, "\x1b[1;2P"},  // Shift+F1
        {Keystroke{0, 0xFF}, ""},           // no such key
    };
    ScreenTerminal screen(pc.machine());
    for (const Case& test : cases) {
        screen.type(test.key);
        EXPECT_EQ(screen.take_replies(), test.bytes)
            << int(test.key.character) << " " << int(test.key.scan);
    }
    // The cursor keys' application mode, as a full-screen program asks.
    screen.feed("\x1b[?1h");
    screen.type(named("Up"));
    EXPECT_EQ(screen.take_replies(), "\x1bOA");
}

TEST_F(ScreenTerminalTest, TheMouseIsReportedOnlyWhenTheProgramAsks) {
    ScreenTerminal screen(pc.machine());
    screen.point(5, 10, 1);
    screen.point(5, 10, 0);
    EXPECT_EQ(screen.take_replies(), "");
    screen.feed("\x1b[?1000h\x1b[?1006h");  // clicks, SGR form
    screen.point(5, 10, 1);
    screen.point(6, 12, 1);  // a move with a button down: not asked for
    screen.point(6, 12, 0);
    screen.point(6, 12, 2);
    EXPECT_EQ(screen.take_replies(), "\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<2;12;6M");
}

// The reports xterm sends for the events each switch asks for, in the form
// it names (urxvt's numbers are those of the X10 bytes): the PC's pointer
// pressed at 5,10, dragged to 6,12, let go, moved to 7,14, right button
// pressed. Switches as ncurses sends them (several modes in one), and cut
// across the program's writes.
TEST_F(ScreenTerminalTest, MouseReportsAreTheEventsAndTheFormTheProgramAskedFor) {
    struct Case {
        std::vector<std::string_view> writes;
        std::string_view reports;
    };
    const std::vector<Case> cases = {
        {{"\x1b[?1000h"}, "\x1b[M *%\x1b[M#,&\x1b[M\".'"},
        {{"\x1b[?1006;1000h"}, "\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<2;14;7M"},
        {{"\x1b[?1000;1006h"}, "\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<2;14;7M"},
        {{"\x1b[?10", "06;10", "00h"}, "\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<2;14;7M"},
        {{"\x1b", "[?1006;1000h"}, "\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<2;14;7M"},
        {{"\x1b[?1002;1005h"}, "\x1b[M *%\x1b[M@,&\x1b[M#,&\x1b[M\".'"},
        {{"\x1b[?1002;1006h"}, "\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<0;12;6m\x1b[<2;14;7M"},
        {{"\x1b[?1003;1015h"}, "\x1b[32;10;5M\x1b[64;12;6M\x1b[35;12;6M\x1b[67;14;7M\x1b[34;14;7M"},
        {{"\x1b[?1003;1006h"},
         "\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<0;12;6m\x1b[<35;14;7M\x1b[<2;14;7M"},
        // Resetting a form leaves another one chosen; resetting any of the
        // events ends the reports.
        {{"\x1b[?1000;1006h\x1b[?1015l"}, "\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<2;14;7M"},
        {{"\x1b[?1006;1015h\x1b[?1015l\x1b[?1000h"}, "\x1b[M *%\x1b[M#,&\x1b[M\".'"},
        {{"\x1b[?1002h\x1b[?1000l"}, ""},
        {{"\x1b[?1006;1000h", "\x1b[?1006;1000l"}, ""},
    };
    for (const Case& test : cases) {
        ScreenTerminal screen(pc.machine());
        screen.point(5, 10, 0);
        for (std::string_view bytes : test.writes) {
            screen.feed(bytes);
        }
        screen.point(5, 10, 1);
        screen.point(6, 12, 1);
        screen.point(6, 12, 0);
        screen.point(7, 14, 0);
        screen.point(7, 14, 2);
        EXPECT_EQ(screen.take_replies(), test.reports)
            << testing::PrintToString(std::string(test.writes.front()));
    }
}

// Each mode of a combined switch takes effect, the cursor keys' and
// bracketed paste's as the mouse's; a paste is bracketed only while the
// program asks for it.
TEST_F(ScreenTerminalTest, EveryModeOfACombinedSwitchTakesEffect) {
    ScreenTerminal screen(pc.machine());
    const auto paste_of_a = [&screen] {
        screen.paste(true);
        screen.type(named("a"));
        screen.paste(false);
        return screen.take_replies();
    };
    EXPECT_EQ(paste_of_a(), "a");
    screen.feed("\x1b[?1;2004h");
    screen.type(named("Up"));
    EXPECT_EQ(screen.take_replies(), "\x1bOA");
    EXPECT_EQ(paste_of_a(), "\x1b[200~a\x1b[201~");
    screen.feed("\x1b[?2004;1l");
    screen.type(named("Up"));
    EXPECT_EQ(screen.take_replies(), "\x1b[A");
    EXPECT_EQ(paste_of_a(), "a");
}

TEST_F(ScreenTerminalTest, AnswersQueriesAndCountsBells) {
    ScreenTerminal screen(pc.machine());
    screen.feed("\x1b[3;7H\x1b[6n\a\a");
    EXPECT_EQ(screen.take_replies(), "\x1b[3;7R");
    EXPECT_EQ(screen.take_bells(), 2);
    EXPECT_EQ(screen.take_bells(), 0);
}

}  // namespace
}  // namespace zv::pc
