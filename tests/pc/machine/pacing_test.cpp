// On the real clock an idle machine sleeps instead of spinning.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "machine_fixture.h"

namespace zv::pc {
namespace {

using PacingTest = MachineTest;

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
    EXPECT_GE(pc.elapsed_seconds() - start, 1.0);
    EXPECT_LT(cpu, 0.1);
}

}  // namespace
}  // namespace zv::pc
