#include "pc/devices/random_source.h"

#include <bit>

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

double RandomSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) * 0x1.0p-53;
}

void RandomSource::reseed(double seed) {
    state_ = mix(std::bit_cast<std::uint64_t>(seed + 0.0));
}

}  // namespace zv::pc
