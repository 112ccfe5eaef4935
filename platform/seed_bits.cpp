#include "platform/seed_bits.h"

namespace zv {

namespace {
constexpr int mantissa_bits = 52;
constexpr std::uint64_t hidden_bit = std::uint64_t{1} << mantissa_bits;
constexpr int exponent_bias = 1023;
}  // namespace

std::uint64_t seed_bits(std::int32_t hundredths) {
    const std::uint64_t sign = hundredths < 0 ? std::uint64_t{1} << 63 : 0;
    const std::uint32_t magnitude = hundredths < 0 ? 0U - static_cast<std::uint32_t>(hundredths)
                                                   : static_cast<std::uint32_t>(hundredths);
    if (magnitude == 0) {
        return 0;  // +0, also for a seed of -0
    }
    // Long division by 100, one binary digit at a time, until the quotient
    // holds the 53 digits of the result and one more for rounding.
    std::uint64_t quotient = magnitude / 100;
    std::uint32_t remainder = magnitude % 100;
    int exponent = 0;  // the number is (quotient + remainder / 100) * 2^exponent
    while (quotient < hidden_bit << 1) {
        remainder *= 2;
        quotient = quotient * 2 + (remainder >= 100 ? 1 : 0);
        remainder -= remainder >= 100 ? 100 : 0;
        --exponent;
    }
    // To the nearest, a tie to the even neighbour.
    const bool half = (quotient & 1) != 0;
    quotient >>= 1;
    ++exponent;
    if (half && (remainder != 0 || (quotient & 1) != 0)) {
        ++quotient;
        if (quotient == hidden_bit << 1) {
            quotient >>= 1;
            ++exponent;
        }
    }
    const auto biased = static_cast<std::uint64_t>(exponent + mantissa_bits + exponent_bias);
    return sign | biased << mantissa_bits | (quotient - hidden_bit);
}

}  // namespace zv
