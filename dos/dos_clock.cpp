// Date and time from DOS (int 21h 2Ah and 2Ch), and the pseudo-random numbers:
// a 32-bit xorshift generator.

#include <cstring>

#include "dos/dos_platform.h"
#include "dos/real_mode.h"
#include "platform/clock_texts.h"

namespace zv::dos {

namespace {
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
    return date_text_of(date.dh(), date.dl(), date.cx);
}

std::string DosPlatform::time_text() {
    const Clock now = read_clock();
    return time_text_of(((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths);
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
