// Date and time from DOS (int 21h 2Ah and 2Ch), and the pseudo-random numbers:
// a 32-bit xorshift generator.

#include <cstring>

#include "dos/dos_platform.h"
#include "dos/real_mode.h"

namespace zv::dos {

namespace {
std::string two_digits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
}

struct Clock {
    int hours, minutes, seconds, hundredths;
};

Clock read_clock() {
    Registers time;
    time.ax = 0x2C00;
    time = dos_call(time);
    return Clock{time.ch(), time.cl(), time.dh(), time.dl()};
}
}  // namespace

std::string DosPlatform::date_text() {
    Registers date;
    date.ax = 0x2A00;
    date = dos_call(date);
    const int year = date.cx;
    return two_digits(date.dh()) + "-" + two_digits(date.dl()) + "-" + two_digits(year / 100) +
           two_digits(year % 100);
}

std::string DosPlatform::time_text() {
    const Clock now = read_clock();
    const int seconds =
        (now.hours * 3600 + now.minutes * 60 + now.seconds + (now.hundredths >= 50 ? 1 : 0)) %
        86400;
    return two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60) + ":" +
           two_digits(seconds % 60);
}

double DosPlatform::seconds_since_midnight() {
    const Clock now = read_clock();
    return now.hours * 3600.0 + now.minutes * 60.0 + now.seconds + now.hundredths / 100.0;
}

double DosPlatform::random() {
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    return static_cast<double>(random_state_ >> 8) / 16777216.0;
}

void DosPlatform::reseed(double seed) {
    std::uint32_t halves[2];
    const double value = seed + 0.0;
    std::memcpy(halves, &value, sizeof halves);
    random_state_ = (halves[0] * 0x9E3779B1u) ^ halves[1] ^ 0x2545F491u;
    if (random_state_ == 0) {
        random_state_ = 0x2545F491u;
    }
}

}  // namespace zv::dos
