// The small screen routines, called straight on the emulated PC with the
// keys already in the BIOS buffer.

#include <gtest/gtest.h>

#include "pc/script/player.h"
#include "screen_check.h"
#include "support/test_pc.h"
#include "zorvant/banners.h"
#include "zorvant/screen.h"

namespace zv::test {
namespace {

using namespace zorvant;

// A failed ASSERT returns from this helper only, so the calling test goes on, with the failure
// recorded.
void push_key(TestPc& pc, std::string_view name) {
    pc::Keystroke keystroke;
    ASSERT_TRUE(pc::key_by_name(name, keystroke)) << name;
    ASSERT_TRUE(pc.machine().keyboard().push(keystroke));
}

// Keys without a character of their own come back as two characters, the first a NUL. Their
// expected texts give the length 2, because a plain literal would end at the NUL.
TEST(WaitKeyOrAbort, AOrSmallAIsAbortEveryOtherKeyItsOwnText) {
    const struct {
        const char* key;
        std::string text;
    } cases[] = {
        {"A", "ABORT"},
        {"a", "ABORT"},
        {"x", "x"},
        {"B", "B"},
        {"Enter", "\r"},
        {"Esc", "\x1b"},
        {"F1", std::string("\0;", 2)},
        {"Up", std::string("\0H", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TestPc pc;
        push_key(pc, c.key);
        pc.machine().set_colour(14, 1);
        // Starting from other text shows that the routine replaces the string and does not append
        // to it.
        std::string key = "stale";
        wait_key_or_abort(pc.machine(), key);
        EXPECT_EQ(key, c.text);
        // The colours end as (7, 0).
        pc.machine().print("x");
        EXPECT_EQ(pc.attribute(1, 1), 0x07);
    }
}

TEST(WaitKeyUpper, LettersComeBackInCapitalsAndColoursStay) {
    const struct {
        const char* key;
        std::string text;
    } cases[] = {{"s", "S"}, {"S", "S"}, {"1", "1"}, {"F10", std::string("\0D", 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TestPc pc;
        push_key(pc, c.key);
        pc.machine().set_colour(14, 1);
        std::string key;
        wait_key_upper(pc.machine(), key);
        EXPECT_EQ(key, c.text);
        pc.machine().print("x");
        // 0x1E is 14 on background 1, the pair set before the call. The abort variant above ends
        // on 0x07 from the same start.
        EXPECT_EQ(pc.attribute(1, 1), 0x1E);
    }
}

TEST(SkipLines, MovesDownCountRowsToColumnOneAndZeroDoesNothing) {
    TestPc pc;
    pc::Machine& machine = pc.machine();
    machine.clear_screen();
    machine.move_cursor(3, 10);
    machine.set_colour(14, 1);
    // With a count of zero or less even the colour argument 6 is not taken: the next character
    // still prints as 0x1E.
    skip_lines(machine, 6, 0);
    skip_lines(machine, 6, -2);
    EXPECT_EQ(machine.cursor_row(), 3);
    EXPECT_EQ(machine.cursor_column(), 10);
    machine.print("x");
    EXPECT_EQ(pc.attribute(3, 10), 0x1E);

    // Three rows down from row 3 is row 6. Now colour 6 applies and background 1 is gone, hence
    // 0x06 below.
    skip_lines(machine, 6, 3);
    EXPECT_EQ(machine.cursor_row(), 6);
    EXPECT_EQ(machine.cursor_column(), 1);
    machine.print("y");
    EXPECT_EQ(pc.attribute(6, 1), 0x06);
}

TEST(Banners, EachClearsAndLeavesTheCursorBelowIt) {
    const struct {
        void (*draw)(Platform&);
        ExpectedScreen rows;
        int next_row;
    } cases[] = {
        {&show_title_banner, title_banner(), 6},
        {&show_warning_banner, warning_banner(), 8},
        {&show_working_banner, working_banner(), 5},
    };
    for (const auto& c : cases) {
        TestPc pc;
        pc::Machine& machine = pc.machine();
        // Text left on the screen would fail the comparison, so this proves that the banner clears
        // first.
        machine.print("old text");
        c.draw(machine);
        EXPECT_TRUE(screen_is(snapshot(machine), c.rows));
        EXPECT_EQ(machine.cursor_row(), c.next_row);
        EXPECT_EQ(machine.cursor_column(), 1);
        // The printed character shows which colours the banner leaves behind: 7 on 0, whatever the
        // banner itself used.
        machine.print("z");
        EXPECT_EQ(pc.attribute(c.next_row, 1), 0x07);
    }
}

TEST(Beep, GoesThroughDosDirectConsoleOutput) {
    TestPc pc;
    pc.machine().move_cursor(5, 5);
    beep(pc.machine());
    // This must stop the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(pc.sounds().size(), 1u);
    EXPECT_EQ(pc.sounds()[0].kind, pc::SoundEvent::Kind::beep);
    EXPECT_EQ(pc.row(5), padded(""));  // the bell is sounded, not shown
}

TEST(PrintLines, RowsAreReachedBySkippingAndOpenLinesStayOpen) {
    TestPc pc;
    pc::Machine& machine = pc.machine();
    machine.clear_screen();
    // Row 0 continues the line left open: "open" fills columns 1 to 4 of row 5 and " more" follows
    // from column 5. The gaps before rows 3, 5 and 8 must come out blank, and the closed last line
    // leaves the cursor on row 9.
    print_lines(machine, {
                             {3, {{"ab", 14}, {"cd", 20}}},
                             {.row = 5, .pieces = {{"open", 11}}, .open = true},
                             {0, {{" more", 2, 1}}},
                             {8, {{"end", 7}}},
                         });
    EXPECT_TRUE(screen_is(snapshot(machine), {
                                                 {3, {{"ab", 14}, {"cd", 20}}},
                                                 {5, {{"open", 11}, {" more", 2, 1}}},
                                                 {8, {{"end", 7}}},
                                             }));
    EXPECT_EQ(machine.cursor_row(), 9);
}

}  // namespace
}  // namespace zv::test
