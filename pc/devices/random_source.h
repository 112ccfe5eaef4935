#pragma once
// The machine's pseudo-random numbers: a 64-bit xorshift generator, seeded
// the same way at every power-on so that runs repeat, and reseeded from any
// number (equal numbers give equal sequences).

#include <cstdint>

namespace zv::pc {

class RandomSource {
  public:
    RandomSource();
    double next();  // [0, 1)
    void reseed(double seed);

  private:
    std::uint64_t state_;
};

}  // namespace zv::pc
