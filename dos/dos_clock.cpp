// Date and time from DOS (int 21h 2Ah and 2Ch), and the pseudo-random numbers:
// a 32-bit xorshift generator.

#include "dos/dos_platform.h"
#include "dos/real_mode.h"
#include "platform/clock_texts.h"
#include "platform/seed_bits.h"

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
    return time_text_of(hundredths_since_midnight());
}

std::int32_t DosPlatform::hundredths_since_midnight() {
    const Clock now = read_clock();
    return ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths;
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
