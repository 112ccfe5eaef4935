// The stamps of one clock reading: the time to the nearest second, and the
// last half second of a day counted to the next day, as the host's calendar
// has it for every day DOS can hold.

#include "platform/clock_texts.h"

#include <gtest/gtest.h>

#include <chrono>

namespace zv {
namespace {

TEST(ClockStamp, RoundsToTheNearestSecondAndCarriesMidnightIntoTheDate) {
    const struct {
        ClockReading reading;
        const char* date;
        const char* time;
    } cases[] = {
        {{2026, 6, 30, 3'959'849}, "06-30-2026", "10:59:58"},
        {{2026, 6, 30, 3'959'850}, "06-30-2026", "10:59:59"},
        {{2026, 6, 30, 3'959'950}, "06-30-2026", "11:00:00"},
        {{1994, 12, 31, 8'639'949}, "12-31-1994", "23:59:59"},
        {{1994, 12, 31, 8'639'950}, "01-01-1995", "00:00:00"},
        {{1994, 12, 31, 8'639'999}, "01-01-1995", "00:00:00"},
        {{1995, 1, 1, 0}, "01-01-1995", "00:00:00"},
        {{1995, 1, 31, 8'639'960}, "02-01-1995", "00:00:00"},
        {{1995, 2, 28, 8'639'960}, "03-01-1995", "00:00:00"},
        {{1996, 2, 28, 8'639'960}, "02-29-1996", "00:00:00"},
        {{1996, 2, 29, 8'639'960}, "03-01-1996", "00:00:00"},
        {{2000, 2, 28, 8'639'960}, "02-29-2000", "00:00:00"},
        {{1995, 4, 30, 8'639'960}, "05-01-1995", "00:00:00"},
    };
    for (const auto& c : cases) {
        const ClockStamp stamp = stamp_of(c.reading);
        EXPECT_EQ(stamp.date, c.date) << c.reading.hundredths;
        EXPECT_EQ(stamp.time, c.time) << c.reading.hundredths;
    }
}

TEST(ClockStamp, TheNextDayIsTheCalendarsForEveryDayFrom1980To2099) {
    using namespace std::chrono;
    for (sys_days day = sys_days(1980y / January / 1); day < sys_days(2100y / January / 1);
         day += days{1}) {
        const year_month_day today{day};
        const year_month_day tomorrow{day + days{1}};
        const ClockStamp stamp =
            stamp_of({static_cast<int>(today.year()), static_cast<int>(unsigned(today.month())),
                      static_cast<int>(unsigned(today.day())), 8'639'950});
        ASSERT_EQ(stamp.date, date_text_of(static_cast<int>(unsigned(tomorrow.month())),
                                           static_cast<int>(unsigned(tomorrow.day())),
                                           static_cast<int>(tomorrow.year())));
        ASSERT_EQ(stamp.time, "00:00:00");
    }
}

}  // namespace
}  // namespace zv
