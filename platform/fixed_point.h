#pragma once
// A number with nine decimal places in whole numbers, so that the programs
// need no math coprocessor: whole + billionths / 1 000 000 000, rounded down
// to the billionth (-1.25 is whole -2 and billionths 750 000 000). It
// compares as the numbers do.

#include <compare>
#include <cstdint>

namespace zv {

struct FixedPoint {
    std::int32_t whole = 0;
    std::int32_t billionths = 0;  // 0 to 999 999 999

    friend constexpr auto operator<=>(const FixedPoint&, const FixedPoint&) = default;
};

inline constexpr std::int32_t billion = 1'000'000'000;

}  // namespace zv
