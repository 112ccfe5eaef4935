// On the real clock an idle machine sleeps instead of spinning.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <vector>

#include "machine_fixture.h"

namespace zv::pc {
namespace {

using PacingTest = MachineTest;

// std::clock counts processor time, which stands still while the process sleeps, whereas
// steady_clock keeps running. Measuring both around the same loop is what tells sleeping from
// spinning.
TEST_F(PacingTest, IdlePollsOnTheRealClockCostWallTimeButAlmostNoProcessorTime) {
    config.virtual_clock = std::nullopt;
    config.pacing_microseconds = 200;
    Machine& pc = machine();
    const auto wall_start = std::chrono::steady_clock::now();
    const std::clock_t cpu_start = std::clock();
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(pc.read_key(), "");
    }
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    // 1500 empty reads at 200 microseconds each make 0.30 s, so 0.29 leaves 10 ms of slack.
    // Changing the loop count or the pacing means recomputing this bound.
    EXPECT_GE(wall, 0.29);
    EXPECT_LT(cpu, wall * 0.1) << "cpu " << cpu << " s in " << wall << " s";
}

TEST_F(PacingTest, APauseOnTheRealClockSleepsItsTime) {
    config.virtual_clock = std::nullopt;
    Machine& pc = machine();
    const std::clock_t cpu_start = std::clock();
    const double start = pc.elapsed_seconds();
    pc.pause(1);
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    // Only a lower bound, because a busy host may wake a sleeper late.
    EXPECT_GE(pc.elapsed_seconds() - start, 1.0);
    EXPECT_LT(cpu, 0.1);
}

TEST_F(PacingTest, AWaitForTheClockTellsTheFrontEndWhenItEnds) {
    Machine& pc = machine();
    std::vector<std::optional<double>> seen;
    const auto look = [&seen](Machine& m) { seen.push_back(m.clock_wait_end()); };
    EXPECT_EQ(pc.clock_wait_end(), std::nullopt);

    input.steps = {look, look};
    const double pause_start = pc.elapsed_seconds();
    pc.pause(2);
    // The assignment drops steps that are still queued, so this phase starts with exactly one
    // look, whatever the pause used up.
    input.steps = {look};
    const double beep_start = pc.elapsed_seconds();
    pc.beep();
    input.steps = {look};
    pc.read_key();  // an idle poll, no wait
    // Two looks from the pause, one from the beep and one from the idle read. It is an ASSERT
    // because the lines below index into seen.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_DOUBLE_EQ(seen[0].value_or(-1), pause_start + 2);
    EXPECT_DOUBLE_EQ(seen[1].value_or(-1), pause_start + 2);
    EXPECT_DOUBLE_EQ(seen[2].value_or(-1), beep_start + 0.1);
    EXPECT_EQ(seen[3], std::nullopt);
    EXPECT_EQ(pc.clock_wait_end(), std::nullopt);

    // A key ends a pause early; the end goes with it.
    input.steps = {[](Machine& m) { m.keyboard().push(Keystroke{'x', 0x2D}); }};
    pc.pause(5);
    EXPECT_EQ(pc.clock_wait_end(), std::nullopt);
    // The beep took 0.1 s, so this holds only if the 5 s pause gave up within its first 0.9 s.
    EXPECT_LT(pc.elapsed_seconds(), beep_start + 1);
}

}  // namespace
}  // namespace zv::pc
