#include "pc/devices/random_source.h"

#include "platform/seed_bits.h"

namespace zv::pc {

namespace {
constexpr std::uint64_t power_on_seed = 0x5DEECE66DULL;

// Spreads the bits of a seed so that close seeds give unrelated sequences;
// never gives 0, where xorshift would stay.
std::uint64_t mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    value ^= value >> 31;
    return value == 0 ? power_on_seed : value;
}
}  // namespace

RandomSource::RandomSource() : state_(mix(power_on_seed)) {}

std::uint64_t RandomSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_ >> 11 << 11;
}

void RandomSource::reseed(std::int32_t hundredths) {
    state_ = mix(seed_bits(hundredths));
}

}  // namespace zv::pc
