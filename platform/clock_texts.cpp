#include "platform/clock_texts.h"

namespace zv {

namespace {
constexpr std::int32_t seconds_per_day = 86400;

bool is_leap_year(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int days_in_month(int month, int year) {
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[static_cast<unsigned>(month - 1) % 12];
}

void move_to_next_day(ClockReading& reading) {
    if (++reading.day <= days_in_month(reading.month, reading.year)) {
        return;
    }
    reading.day = 1;
    if (++reading.month > 12) {
        reading.month = 1;
        ++reading.year;
    }
}
}  // namespace

std::string two_digits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
}

std::string date_text_of(int month, int day, int year) {
    return two_digits(month) + "-" + two_digits(day) + "-" + two_digits(year / 100) +
           two_digits(year % 100);
}

ClockStamp stamp_of(const ClockReading& reading) {
    ClockReading when = reading;
    std::int32_t seconds = (when.hundredths + 50) / 100;
    if (seconds >= seconds_per_day) {
        seconds -= seconds_per_day;
        move_to_next_day(when);
    }
    return ClockStamp{date_text_of(when.month, when.day, when.year),
                      two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60) + ":" +
                          two_digits(seconds % 60)};
}

}  // namespace zv
