// The Machine as a program sees it below DOS: BIOS data, screen, keyboard,
// pause, pacing, clock reads, sound, the mouse driver through int 33h.

#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "pc/devices/mouse_driver.h"

namespace zv::pc {
namespace {

Registers with_ax(std::uint16_t ax) {
    Registers r;
    r.ax = ax;
    return r;
}

TEST_F(MachineTest, BiosDataAreaHoldsTheEquipmentWordAndEightyColumns) {
    const struct {
        int diskettes;
        std::uint16_t word;
    } cases[] = {{0, 0x0020}, {1, 0x0021}, {2, 0x0061}, {4, 0x00E1}};
    for (const auto& c : cases) {
        config.diskette_drives = c.diskettes;
        Machine pc(with_standard_parts(config));
        EXPECT_EQ(pc.peek_word({0x0040, 0x0010}), c.word) << c.diskettes;
        Registers r;
        pc.interrupt(0x11, r);
        EXPECT_EQ(r.ax, c.word);
        EXPECT_EQ(pc.peek_word({0x0040, 0x004A}), 80);
    }
}

TEST_F(MachineTest, VideoMemoryIsTheScreenForEveryPath) {
    Machine& pc = machine();
    pc.set_colour(14, 1);
    pc.clear_screen();
    pc.move_cursor(2, 3);
    pc.print_line("Hello");
    pc.poke({0xB800, 0}, 'X');
    pc.poke({0xB800, 1}, 0x4F);
    EXPECT_EQ(pc.row_text(2), std::string(2, ' ') + "Hello" + std::string(73, ' '));
    EXPECT_EQ(pc.row_attributes(2), std::string(80, '\x1E'));
    EXPECT_EQ(pc.screen_character(1, 1), 'X');
    EXPECT_EQ(pc.screen_attribute(1, 1), 0x4F);
    EXPECT_EQ(pc.peek({0xB800, 4 * 1 + 160}), 'H');
    EXPECT_EQ(pc.cursor().row, 3);
    EXPECT_EQ(pc.cursor().column, 1);
    pc.show_cursor(false);
    EXPECT_FALSE(pc.cursor().visible);
    const auto before = pc.video_changes();
    pc.poke({0xB800, 10}, 'Y');
    EXPECT_GT(pc.video_changes(), before);
}

// Cells poked in one call land as poking each byte in turn would put them:
// the offset wraps inside its segment, and the video window's edges divide
// screen from plain memory byte by byte.
TEST_F(MachineTest, PokedCellsWrapInTheirSegmentAndCrossTheVideoWindowsEdges) {
    Machine& pc = machine();
    struct Case {
        FarAddress at;
        std::uint16_t first;  // offset of the first byte read back
    } cases[] = {
        {{0xB800, 0x0F9C}, 0x0F9C},  // the last two cells of the screen
        {{0xB800, 0x7FFE}, 0x7FFE},  // the video window's end, then plain memory
        {{0xB800, 0xFFFE}, 0xFFFE},  // plain memory, wrapping to B800:0000
        {{0xB000, 0xFFFE}, 0xFFFE},  // the window seen from B000h, wrapping to plain memory
    };
    for (const Case& c : cases) {
        pc.poke_cells(c.at, "ab", 0x5E);
        const std::uint16_t offsets[] = {c.first, static_cast<std::uint16_t>(c.first + 1),
                                         static_cast<std::uint16_t>(c.first + 2),
                                         static_cast<std::uint16_t>(c.first + 3)};
        const std::uint8_t expected[] = {'a', 0x5E, 'b', 0x5E};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pc.peek({c.at.segment, offsets[i]}), expected[i])
                << std::hex << c.at.segment << ":" << offsets[i];
        }
    }
    EXPECT_EQ(pc.screen_character(25, 80), 'b');
    EXPECT_EQ(pc.screen_attribute(25, 80), 0x5E);
    EXPECT_EQ(pc.screen_character(1, 1), 'b') << "B800:FFFE wrapped to the screen's start";
    const auto before = pc.video_changes();
    pc.poke_cells({0xB800, 0}, "b", 0x5E);
    EXPECT_EQ(pc.video_changes(), before) << "the same cell again is no change";
}

TEST_F(MachineTest, Int16StoresKeystrokesAndReportsAFullBuffer) {
    Machine& pc = machine();
    for (int i = 0; i < 15; ++i) {
        Registers r = with_ax(0x0500);
        r.cx = static_cast<std::uint16_t>(0x1E00 | ('a' + i));
        EXPECT_EQ(call(0x16, r).al(), 0) << i;
    }
    Registers r = with_ax(0x0500);
    r.cx = 0x1C0D;
    EXPECT_EQ(call(0x16, r).al(), 1) << "the sixteenth finds the buffer full";
    EXPECT_EQ(pc.keyboard().size(), 15u);
    EXPECT_EQ(pc.keyboard().peek()->character, 'a');

    const Registers peeked = call(0x16, with_ax(0x0100));
    EXPECT_EQ(peeked.flags & 0x40, 0) << "ZF clear: a key is waiting";
    EXPECT_EQ(peeked.ax, 0x1E61);
    EXPECT_EQ(pc.keyboard().size(), 15u) << "peeking leaves the key";
    EXPECT_EQ(call(0x16, with_ax(0x0000)).ax, 0x1E61);
    EXPECT_EQ(pc.keyboard().size(), 14u);
}

TEST_F(MachineTest, Int16WaitsThroughPollsAndPeekSetsZeroFlagWhenEmpty) {
    const Registers empty = call(0x16, with_ax(0x0100));
    EXPECT_NE(empty.flags & 0x40, 0);
    EXPECT_EQ(input.polls, 1) << "an empty peek is an idle poll";
    input.steps = {[](Machine&) {}, [](Machine&) {},
                   [](Machine& m) {
                       m.keyboard().push(Keystroke{0, 0x3B});
                   }};
    EXPECT_EQ(call(0x16, with_ax(0x0000)).ax, 0x3B00);
    EXPECT_EQ(input.polls, 4);
}

TEST_F(MachineTest, ReadKeyNeverWaitsAndMarksExtendedKeys) {
    Machine& pc = machine();
    EXPECT_EQ(pc.read_key(), "");
    EXPECT_EQ(input.polls, 1);
    pc.keyboard().push(Keystroke{'a', 0x1E});
    pc.keyboard().push(Keystroke{0, 0x48});
    pc.keyboard().push(Keystroke{0xE0, 0x50});
    pc.keyboard().push(Keystroke{0xE0, 0x00});  // Alt+224 types the character itself
    pc.keyboard().push(Keystroke{'\r', 0x1C});
    EXPECT_EQ(pc.read_key(), "a");
    EXPECT_EQ(pc.read_key(), std::string("\0\x48", 2));
    EXPECT_EQ(pc.read_key(), std::string("\0\x50", 2));
    EXPECT_EQ(pc.read_key(), "\xE0");
    EXPECT_EQ(pc.read_key(), "\r");
    EXPECT_EQ(pc.read_key(), "");
    EXPECT_EQ(input.polls, 2) << "only the empty reads poll";
}

TEST_F(MachineTest, PauseEndsAtAKeyAndLeavesItWaiting) {
    Machine& pc = machine();
    for (int i = 0; i < 50; ++i) {
        input.steps.push_back([](Machine&) {});
    }
    input.steps.push_back([](Machine& m) { m.keyboard().push(Keystroke{'x', 0x2D}); });
    pc.pause(10);
    EXPECT_EQ(pc.keyboard().size(), 1u);
    EXPECT_LT(pc.elapsed_seconds(), 1.0);
    EXPECT_EQ(pc.read_key(), "x");
}

TEST_F(MachineTest, PauseWithoutAKeyLastsItsSecondsOnTheClock) {
    Machine& pc = machine();
    pc.pause(3);
    EXPECT_GE(pc.elapsed_seconds(), 3.0);
    EXPECT_LT(pc.elapsed_seconds(), 3.01);
    pc.keyboard().push(Keystroke{'k', 0x25});
    const double before = pc.elapsed_seconds();
    pc.pause(5);
    EXPECT_EQ(pc.elapsed_seconds(), before) << "a key already waiting ends it at once";
}

TEST_F(MachineTest, EachIdlePollCostsThePacingStepOnTheVirtualClock) {
    config.pacing_microseconds = 250;
    Machine& pc = machine();
    for (int i = 0; i < 4000; ++i) {
        pc.read_key();
    }
    EXPECT_NEAR(pc.elapsed_seconds(), 1.0, 1e-9);
    const ClockStamp now = pc.clock_stamp();
    EXPECT_EQ(now.time, "09:00:01");
    EXPECT_EQ(now.date, "12-21-2026");
    EXPECT_NEAR(pc.hundredths_since_midnight(), (9 * 3600 + 1) * 100, 1);
    EXPECT_EQ(input.polls, 4002) << "clock reads are polls too";
}

TEST_F(MachineTest, WithoutPacingThePollsStillMoveTheClock) {
    config.pacing_microseconds = 0;
    Machine& pc = machine();
    pc.read_key();
    EXPECT_GT(pc.elapsed_seconds(), 0);
}

TEST_F(MachineTest, SoundsAreRecordedHeardAndTakeTheirTime) {
    Machine& pc = machine();
    pc.tone(440, 91);
    EXPECT_NEAR(pc.elapsed_seconds(), 5.0, 0.01);
    pc.beep();
    EXPECT_NEAR(pc.elapsed_seconds(), 5.1, 0.01);
    const std::vector<SoundEvent> expected = {{SoundEvent::Kind::tone, 440, 91},
                                              {SoundEvent::Kind::beep, 0, 0}};
    EXPECT_EQ(pc.sounds(), expected);
    EXPECT_EQ(input.heard, expected);
}

TEST_F(MachineTest, RandomNumbersRepeatAfterTheSameSeed) {
    Machine& pc = machine();
    pc.reseed(1250);
    const std::uint64_t first = pc.random();
    pc.reseed(1250);
    EXPECT_EQ(pc.random(), first);
    EXPECT_EQ(first, 0x9DAAA4AAA7C87000U) << "the fraction for a seed of 12.5 seconds";
}

TEST_F(MachineTest, MouseDriverAnswersThroughInt33AndItsVectorIsSet) {
    Machine& pc = machine();
    Registers vector = with_ax(0x3533);
    vector = call(0x21, vector);
    EXPECT_NE(vector.es, 0);
    EXPECT_EQ(call(0x33, with_ax(0x0000)).ax, 0xFFFF);
    EXPECT_EQ(call(0x33, with_ax(0x0000)).bx, 2);
    pc.mouse().move_to_cell(3, 4);
    const Registers moved = call(0x33, with_ax(0x0003));
    EXPECT_EQ(moved.cx, 24);
    EXPECT_EQ(moved.dx, 16);
    const int polls = input.polls;
    call(0x33, with_ax(0x0003));
    EXPECT_EQ(input.polls, polls + 1) << "a position read that finds nothing new polls";
    pc.mouse().set_buttons(1);
    EXPECT_EQ(call(0x33, with_ax(0x0003)).bx, 1);
    EXPECT_EQ(input.polls, polls + 1);
}

TEST_F(MachineTest, APokeIntoThePointersCellReplacesItAndHidingWritesTheSavedCellBack) {
    Machine& pc = machine();
    pc.set_colour(15, 1);
    pc.clear_screen();
    call(0x33, with_ax(0x0000));
    pc.mouse().move_to_cell(1, 1);
    call(0x33, with_ax(0x0001));
    EXPECT_EQ(pc.screen_attribute(1, 1), 0x60);  // 1Fh without its bright bit, flipped
    pc.poke({0xB800, 1}, 0x2E);
    EXPECT_EQ(pc.screen_attribute(1, 1), 0x2E);
    call(0x33, with_ax(0x0002));
    EXPECT_EQ(pc.screen_attribute(1, 1), 0x1F);
}

TEST_F(MachineTest, WithoutMouseDriverTheVectorIsNullAndResetFindsNoButtons) {
    config.mouse_driver = false;
    machine();
    const Registers vector = call(0x21, with_ax(0x3533));
    EXPECT_EQ(vector.es, 0);
    EXPECT_EQ(vector.bx, 0);
    const Registers reset = call(0x33, with_ax(0x0000));
    EXPECT_EQ(reset.ax, 0);
    EXPECT_EQ(reset.bx, 0);
}

TEST_F(MachineTest, EnvironmentStartsWithComspecAndPath) {
    Machine& pc = machine();
    EXPECT_EQ(pc.environment("COMSPEC"), "C:\\COMMAND.COM");
    EXPECT_EQ(pc.environment("path"), "C:\\ZORVANT");
    pc.set_environment("prompt", "$P$G");
    EXPECT_EQ(pc.environment("PROMPT"), "$P$G");
    pc.set_environment("PATH", "");
    EXPECT_EQ(pc.environment("PATH"), std::nullopt);
    ASSERT_EQ(pc.environment_list().size(), 2u);
    EXPECT_EQ(pc.environment_list()[1].first, "PROMPT");
}

TEST_F(MachineTest, PrintScreenAppendsTheRowsTrimmed) {
    Machine& pc = machine();
    pc.clear_screen();
    pc.move_cursor(2, 1);
    pc.print("  first");
    pc.move_cursor(25, 78);
    pc.print("end");  // the last cell: the screen scrolls up one row
    pc.print_screen();
    pc.print_screen();
    std::string expected;
    for (int row = 1; row <= 25; ++row) {
        if (row == 1) {
            expected += "  first";
        } else if (row == 24) {
            expected += std::string(77, ' ') + "end";
        }
        expected += "\r\n";
    }
    EXPECT_EQ(read_host("PRN.TXT"), expected + expected);
}

}  // namespace
}  // namespace zv::pc
