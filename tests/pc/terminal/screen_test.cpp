#include "pc/terminal/screen.h"

#include <gtest/gtest.h>

#include <set>

#include "pc/terminal/colours.h"
#include "pc/terminal/painter.h"

namespace zv::pc {
namespace {

ScreenCell& at(ScreenFrame& frame, int row, int column) {
    return frame[static_cast<std::size_t>(row * screen_columns + column)];
}

TEST(TerminalScreen, OnlyChangedCellsAreSent) {
    ScreenShadow shadow;
    ScreenFrame frame{};
    EXPECT_EQ(shadow.changes(frame).size(), frame.size()) << "the first frame is sent whole";
    EXPECT_TRUE(shadow.changes(frame).empty()) << "nothing changed, nothing sent";

    at(frame, 0, 0).character = 'A';
    at(frame, 24, 79).attribute = 0x1f;
    at(frame, 12, 40) = {0xc4, 0x4e};
    std::vector<CellChange> expected = {
        {0, 0, {'A', 0x07}},
        {12, 40, {0xc4, 0x4e}},
        {24, 79, {' ', 0x1f}},
    };
    EXPECT_EQ(shadow.changes(frame), expected);
    EXPECT_TRUE(shadow.changes(frame).empty());

    at(frame, 0, 0).character = 'B';
    at(frame, 0, 0).character = 'A';  // changed and changed back before a draw
    EXPECT_TRUE(shadow.changes(frame).empty());

    shadow.forget();
    EXPECT_EQ(shadow.changes(frame).size(), frame.size()) << "after forget, all again";
}

TEST(TerminalColours, SixteenColourTerminal) {
    struct Case {
        int attribute;
        CellLook look;
    } cases[] = {
        {0x07, {7, 0, false, false, false}},   // light grey on black
        {0x1f, {15, 4, false, false, false}},  // white on blue
        {0x4e, {11, 1, false, false, false}},  // yellow on red
        {0x30, {0, 6, false, false, false}},   // black on cyan
        {0x08, {8, 0, false, false, false}},   // dark grey
        {0x9e, {11, 4, false, true, false}},   // blinking yellow on blue
        {0xf0, {0, 7, false, true, false}},    // blink, black on light grey
        {0x25, {5, 2, false, false, false}},   // magenta on green
        {0x61, {4, 3, false, false, false}},   // blue on brown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(look_of(static_cast<std::uint8_t>(c.attribute), 256), c.look) << c.attribute;
    }
}

TEST(TerminalColours, EightAndNoColourTerminals) {
    EXPECT_EQ(look_of(0x1f, 8), (CellLook{7, 4, true, false, false}));
    EXPECT_EQ(look_of(0x17, 8), (CellLook{7, 4, false, false, false}));
    EXPECT_EQ(look_of(0x8c, 8), (CellLook{1, 0, true, true, false}));
    EXPECT_EQ(look_of(0x70, 0), (CellLook{7, 0, false, false, true}));
    EXPECT_EQ(look_of(0x0f, 0), (CellLook{7, 0, true, false, false}));
}

TEST(TerminalColours, EveryColourCombinationHasItsOwnPair) {
    struct Case {
        int colours;
        int pairs;
        int default_pair;  // light grey on black
    } cases[] = {
        {16, 65536, 8},                             // a pair of its own: pair 0 is never drawn in
        {16, 256, 8},   {8, 256, 8}, {16, 128, 0},  // just enough pairs: it takes pair 0
        {8, 64, 0},
    };
    for (const Case& c : cases) {
        std::set<int> pairs;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < c.colours; ++foreground) {
                CellLook look;
                look.foreground = foreground;
                look.background = background;
                int pair = pair_of(look, c.colours, c.pairs);
                EXPECT_GE(pair, 0);
                EXPECT_LT(pair, c.pairs) << "fits a terminal with " << c.pairs << " pairs";
                pairs.insert(pair);
            }
        }
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(c.colours * 8)) << c.pairs;
        EXPECT_EQ(pairs.contains(0), c.default_pair == 0) << c.pairs;
        EXPECT_EQ(pair_of(CellLook{}, c.colours, c.pairs), c.default_pair) << c.pairs;
        EXPECT_EQ(has_own_default_pair(c.colours, c.pairs), c.default_pair != 0) << c.pairs;
    }
}

TEST(TerminalScreen, SmallWindowMessageFitsTheWindow) {
    EXPECT_EQ(small_window_message(60, 20),
              std::vector<std::string>{"Make the window at least 80x24 (now 60x20)"});
    EXPECT_EQ(small_window_message(79, 25),
              std::vector<std::string>{"Make the window at least 80x24 (now 79x25)"});
    EXPECT_EQ(small_window_message(20, 10),
              (std::vector<std::string>{"Make the window at", "least 80x24 (now", "20x10)"}));
    // Narrower than a word: one word a line, cut by the window.
    EXPECT_EQ(small_window_message(4, 3).front(), "Make");
    EXPECT_EQ(small_window_message(4, 3).size(), 8u);
}

}  // namespace
}  // namespace zv::pc
