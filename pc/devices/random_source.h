#pragma once
// The machine's pseudo-random numbers: a 64-bit xorshift generator, seeded
// the same way at every power-on so that runs repeat, and reseeded from any
// number (equal numbers give equal sequences).

#include <cstdint>

namespace zv::pc {

class RandomSource {
  public:
    RandomSource();
    // A number in [0, 1) as a 64-bit binary fraction (53 bits of it used).
    std::uint64_t next();
    void reseed(std::int32_t hundredths);

  private:
    std::uint64_t state_;
};

}  // namespace zv::pc
