#pragma once
// The bits that both PCs' random number generators mix into their state on a
// reseed: those of the seed in seconds as a binary64 floating-point number
// (the nearest to hundredths / 100). Worked out in whole numbers, so that a
// PC without a math coprocessor gives the same sequence for a seed.

#include <cstdint>

namespace zv {

std::uint64_t seed_bits(std::int32_t hundredths);

}  // namespace zv
