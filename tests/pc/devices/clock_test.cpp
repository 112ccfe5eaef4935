// The virtual clock's readings as stamps, its rounding of hundredths, and
// midnight.

#include "pc/devices/clock.h"

#include <gtest/gtest.h>

#include "pc/devices/random_source.h"

namespace zv::pc {
namespace {

ClockStamp stamp(const Clock& clock) {
    return stamp_of(clock.reading());
}

TEST(VirtualClock, StartsWhereToldAndMovesOnlyWhenTimeIsSpent) {
    Clock clock(DosDateTime{2026, 12, 21, 9, 5, 7});
    EXPECT_TRUE(clock.is_virtual());
    EXPECT_EQ(stamp(clock).date, "12-21-2026");
    EXPECT_EQ(stamp(clock).time, "09:05:07");
    EXPECT_EQ(clock.hundredths_since_midnight(), (9 * 3600 + 5 * 60 + 7) * 100);
    EXPECT_EQ(clock.elapsed_seconds(), 0);
    clock.spend(1.25);
    EXPECT_DOUBLE_EQ(clock.elapsed_seconds(), 1.25);
    EXPECT_EQ(clock.hundredths_since_midnight(), (9 * 3600 + 5 * 60 + 8) * 100 + 25);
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
        EXPECT_EQ(stamp(clock).time, c.time) << c.after;
    }
}

TEST(VirtualClock, CrossesMidnightIntoTheNextDate) {
    Clock clock(DosDateTime{2026, 12, 31, 23, 59, 59});
    clock.spend(0.6);
    EXPECT_EQ(clock.reading().day, 31) << "the day changes at midnight itself";
    EXPECT_EQ(stamp(clock).time, "00:00:00");
    EXPECT_EQ(stamp(clock).date, "01-01-2027") << "a stamp rounded up to midnight";
    clock.spend(0.5);
    EXPECT_EQ(stamp(clock).date, "01-01-2027");
    EXPECT_EQ(stamp(clock).time, "00:00:00");
    EXPECT_EQ(clock.hundredths_since_midnight(), 10);

    Clock leap(DosDateTime{2028, 2, 28, 23, 0, 0});
    leap.spend(3600);
    EXPECT_EQ(stamp(leap).date, "02-29-2028");
    leap.spend(86400);
    EXPECT_EQ(stamp(leap).date, "03-01-2028");
}

TEST(VirtualClock, HundredthsSinceMidnightInTheLastSecondOfADay) {
    Clock clock(DosDateTime{2026, 12, 31, 23, 59, 59});
    EXPECT_EQ(clock.hundredths_since_midnight(), 8'639'900);
    clock.spend(0.505);
    EXPECT_EQ(clock.hundredths_since_midnight(), 8'639'950);
    EXPECT_EQ(stamp(clock).time, "00:00:00");
    clock.spend(0.4949);
    EXPECT_EQ(clock.hundredths_since_midnight(), 8'639'999) << "hundredths are cut, not rounded";
    clock.spend(0.0002);
    EXPECT_EQ(clock.hundredths_since_midnight(), 0);
}

TEST(VirtualClock, SetDateAndTimeRunOnFromTheSetting) {
    Clock clock(DosDateTime{2026, 12, 21, 9, 0, 0});
    clock.set_date(2028, 2, 29);
    EXPECT_EQ(stamp(clock).date, "02-29-2028");
    EXPECT_EQ(stamp(clock).time, "09:00:00") << "setting the date keeps the time";
    EXPECT_EQ(clock.reading().weekday, 2);  // a Tuesday
    clock.set_time(23 * 360'000 + 59 * 6'000 + 59 * 100);
    EXPECT_EQ(stamp(clock).date, "02-29-2028") << "setting the time keeps the date";
    EXPECT_EQ(clock.reading().hundredths, 8'639'900);
    clock.spend(1);
    EXPECT_EQ(stamp(clock).date, "03-01-2028");
    EXPECT_EQ(stamp(clock).time, "00:00:00");
    // An earlier time of day and date than the start.
    clock.set_time(0);
    clock.set_date(1980, 1, 1);
    EXPECT_EQ(stamp(clock).date, "01-01-1980");
    EXPECT_EQ(clock.reading().hundredths, 0);
    EXPECT_EQ(clock.reading().weekday, 2);
}

TEST(RealClock, ASettingMovesThePcsClockOnly) {
    Clock host(std::nullopt);
    Clock set(std::nullopt);
    set.set_date(2030, 6, 15);
    set.set_time(12 * 360'000);
    EXPECT_EQ(stamp(set).date, "06-15-2030");
    EXPECT_NEAR(set.hundredths_since_midnight(), 12 * 360'000, 500);
    EXPECT_NE(stamp(host).date, "06-15-2030");
}

TEST(RealClock, GivesWellFormedTexts) {
    Clock clock(std::nullopt);
    EXPECT_FALSE(clock.is_virtual());
    const std::string date = stamp(clock).date;
    const std::string time = stamp(clock).time;
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[5], '-');
    ASSERT_EQ(time.size(), 8u);
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    const std::int32_t hundredths = clock.hundredths_since_midnight();
    EXPECT_GE(hundredths, 0);
    EXPECT_LT(hundredths, 86400 * 100);
    const double before = clock.elapsed_seconds();
    clock.spend(0.006);  // one batch: actually sleeps
    EXPECT_GE(clock.elapsed_seconds() - before, 0.005);
}

TEST(RandomSource, NumbersLieInUnitRangeAndReseedingRepeatsTheSequence) {
    RandomSource random;
    double lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const double value = static_cast<double>(random.next()) * 0x1p-64;
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);

    random.reseed(3141550);
    const std::uint64_t first = random.next();
    const std::uint64_t second = random.next();
    random.reseed(3141550);
    EXPECT_EQ(random.next(), first);
    EXPECT_EQ(random.next(), second);
    random.reseed(3141551);
    EXPECT_NE(random.next(), first);
}

TEST(RandomSource, FractionsForAFewSeeds) {
    const struct {
        std::int32_t seed;  // hundredths
        std::uint64_t fractions[3];
    } cases[] = {
        {0, {0x6661260E8CC57800, 0x2ED7A8031B230800, 0x13830DDDEB202800}},
        {1250, {0x9DAAA4AAA7C87000, 0xD7CB92E8140B8800, 0xDE4ED39CEA78A800}},
        {3240000, {0x37164F79FA21C000, 0xFABFF1B77CBB6000, 0x1CB8AD88FBCE5000}},
        {8639999, {0xCB678FCBD6A72800, 0xAB01D29CDB5CE800, 0x4AB9BC0897721800}},
        {-150, {0x433FEE5FB0B0B000, 0x5F7B9B6718E31000, 0x81584F08F6F7B800}},
    };
    for (const auto& c : cases) {
        RandomSource random;
        random.reseed(c.seed);
        for (const std::uint64_t fraction : c.fractions) {
            EXPECT_EQ(random.next(), fraction) << c.seed;
        }
    }
    EXPECT_EQ(RandomSource().next(), 0x1151B8CA32F88000U) << "at power-on";
}

}  // namespace
}  // namespace zv::pc
