// The idle delay: the saver minutes to the nearest second, in whole numbers.

#include "zor/idle_delay.h"

#include <gtest/gtest.h>

namespace zv::zor {
namespace {

TEST(IdleDelay, MinutesToTheNearestSecond) {
    const struct {
        const char* minutes;
        long seconds;
    } cases[] = {
        {"1.5", 90},
        {"0.1", 6},
        {"9", 540},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {" 3", 180},
        {"7abc", 420},
        {"-0", 0},
        {"0.025", 2},         // 1.5 seconds: a half counts up
        {"0.0249999999", 1},  // 1.499999994 seconds
        {"0.0083333333", 0},  // 0.499999998 seconds
        {"0.008333334", 1},   // 0.50000004 seconds
        {"0.0083333339", 0},  // the tenth decimal is dropped
        {"8.999999999", 540},
        {"9.0000000000000000000000000001", 540},
        {"0.999999999999999999999999999999", 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idle_delay_seconds(c.minutes), c.seconds) << c.minutes;
    }
}

}  // namespace
}  // namespace zv::zor
