// Date and time from DOS (int 21h 2Ah and 2Ch), and the pseudo-random numbers:
// a 32-bit xorshift generator.

#include "dos/dos_platform.h"
#include "dos/real_mode.h"
#include "platform/seed_bits.h"

namespace zv::dos {

namespace {
struct Date {
    int year, month, day;
    bool operator==(const Date&) const = default;
};

Date read_date() {
    Registers date;
    date.ax = 0x2A00;
    date = dos_call(date);
    return Date{date.cx, date.dh(), date.dl()};
}

std::int32_t read_time() {
    Registers time;
    time.ax = 0x2C00;
    time = dos_call(time);
    return ((time.ch() * 60 + time.cl()) * 60 + time.dh()) * 100 + time.dl();
}
}  // namespace

// DOS gives the date and the time in two calls: a date that changed around
// the time's call means midnight passed, and the time is read again for the
// new day.
ClockReading DosPlatform::read_clock() {
    const Date before = read_date();
    std::int32_t hundredths = read_time();
    const Date date = read_date();
    if (date != before) {
        hundredths = read_time();
    }
    return ClockReading{date.year, date.month, date.day, hundredths};
}

std::int32_t DosPlatform::hundredths_since_midnight() {
    return read_time();
}

// 24 bits of the state, as the top of the fraction.
std::uint64_t DosPlatform::random() {
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    return static_cast<std::uint64_t>(random_state_ >> 8) << 40;
}

void DosPlatform::reseed(std::int32_t hundredths) {
    const std::uint64_t bits = seed_bits(hundredths);
    const auto low = static_cast<std::uint32_t>(bits);
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    random_state_ = (low * 0x9E3779B1u) ^ high ^ 0x2545F491u;
    if (random_state_ == 0) {
        random_state_ = 0x2545F491u;
    }
}

}  // namespace zv::dos
