#pragma once
// The date and time texts that both PCs give, from the clock's numbers.

#include <cstdint>
#include <string>

namespace zv {

// "05" for 5: the last two decimal digits of a number 0 or more.
std::string two_digits(int value);
// "MM-DD-YYYY".
std::string date_text_of(int month, int day, int year);

// One reading of the clock: the date and the time of day together, so that
// a reading just before midnight cannot pair the old day's time with the new
// day's date, or the other way round.
struct ClockReading {
    int year = 1980, month = 1, day = 1;
    std::int32_t hundredths = 0;  // since midnight
};

// The texts a program stamps a file or a screen with.
struct ClockStamp {
    std::string date;  // MM-DD-YYYY
    std::string time;  // HH:MM:SS
};
// The time is taken to the nearest second; from 23:59:59.50 on it reads
// 00:00:00 and the date is that of the next day, the month and the year
// rolling over with it.
ClockStamp stamp_of(const ClockReading& reading);

}  // namespace zv
