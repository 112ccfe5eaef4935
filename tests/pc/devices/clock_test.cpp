// The virtual clock's texts, its rounding of hundredths, and midnight.

#include "pc/devices/clock.h"

#include <gtest/gtest.h>

#include "pc/devices/random_source.h"

namespace zv::pc {
namespace {

TEST(VirtualClock, StartsWhereToldAndMovesOnlyWhenTimeIsSpent) {
    Clock clock(DosDateTime{2026, 12, 21, 9, 5, 7});
    EXPECT_TRUE(clock.is_virtual());
    EXPECT_EQ(clock.date_text(), "12-21-2026");
    EXPECT_EQ(clock.time_text(), "09:05:07");
    EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(), 9 * 3600 + 5 * 60 + 7);
    EXPECT_EQ(clock.elapsed_seconds(), 0);
    clock.spend(1.25);
    EXPECT_DOUBLE_EQ(clock.elapsed_seconds(), 1.25);
    EXPECT_DOUBLE_EQ(clock.seconds_since_midnight(), 9 * 3600 + 5 * 60 + 8.25);
}

TEST(VirtualClock, SpendingNothingStillMovesOnSoWaitsEnd) {
    Clock clock(DosDateTime{2026, 1, 1, 0, 0, 0});
    clock.spend(0);
    EXPECT_GT(clock.elapsed_seconds(), 0);
}

TEST(VirtualClock, TimeTextRoundsHundredthsToTheNearestSecond) {
    const struct {
        double after;
        const char* time;
    } cases[] = {
        {0.49, "10:59:58"},  {0.50, "10:59:59"},
        {1.499, "10:59:59"}, {1.50, "11:00:00"},  // the carry runs into minutes and hours
        {61.5, "11:01:00"},
    };
    for (const auto& c : cases) {
        Clock clock(DosDateTime{2026, 6, 30, 10, 59, 58});
        clock.spend(c.after);
        EXPECT_EQ(clock.time_text(), c.time) << c.after;
    }
}

TEST(VirtualClock, CrossesMidnightIntoTheNextDate) {
    Clock clock(DosDateTime{2026, 12, 31, 23, 59, 59});
    clock.spend(0.6);
    EXPECT_EQ(clock.time_text(), "00:00:00");
    EXPECT_EQ(clock.date_text(), "12-31-2026") << "the day changes at midnight itself";
    clock.spend(0.5);
    EXPECT_EQ(clock.date_text(), "01-01-2027");
    EXPECT_EQ(clock.time_text(), "00:00:00");
    EXPECT_NEAR(clock.seconds_since_midnight(), 0.1, 1e-9);

    Clock leap(DosDateTime{2028, 2, 28, 23, 0, 0});
    leap.spend(3600);
    EXPECT_EQ(leap.date_text(), "02-29-2028");
    leap.spend(86400);
    EXPECT_EQ(leap.date_text(), "03-01-2028");
}

TEST(RealClock, GivesWellFormedTexts) {
    Clock clock(std::nullopt);
    EXPECT_FALSE(clock.is_virtual());
    const std::string date = clock.date_text();
    const std::string time = clock.time_text();
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[5], '-');
    ASSERT_EQ(time.size(), 8u);
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    const double seconds = clock.seconds_since_midnight();
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 86400);
    const double before = clock.elapsed_seconds();
    clock.spend(0.006);  // one batch: actually sleeps
    EXPECT_GE(clock.elapsed_seconds() - before, 0.005);
}

TEST(RandomSource, NumbersLieInUnitRangeAndReseedingRepeatsTheSequence) {
    RandomSource random;
    double lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const double value = random.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);

    random.reseed(31415.5);
    const double first = random.next();
    const double second = random.next();
    random.reseed(31415.5);
    EXPECT_EQ(random.next(), first);
    EXPECT_EQ(random.next(), second);
    random.reseed(31415.51);
    EXPECT_NE(random.next(), first);
}

}  // namespace
}  // namespace zv::pc
