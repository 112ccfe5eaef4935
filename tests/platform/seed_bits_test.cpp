// The seed's bits worked out in whole numbers are those of the host's own
// floating-point division, for every hundredth of a day and beyond.

#include "platform/seed_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace zv {
namespace {

std::uint64_t host_bits(std::int32_t hundredths) {
    return std::bit_cast<std::uint64_t>(hundredths / 100.0 + 0.0);
}

TEST(SeedBits, EqualTheNearestDoubleForEveryHundredthOfADay) {
    for (std::int32_t hundredths = 0; hundredths < 24 * 3600 * 100; ++hundredths) {
        ASSERT_EQ(seed_bits(hundredths), host_bits(hundredths)) << hundredths;
    }
}

TEST(SeedBits, EqualTheNearestDoubleAtTheEdgesOfTheRange) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t step = 0; step < 100'000; ++step) {
        ASSERT_EQ(seed_bits(largest - step), host_bits(largest - step)) << largest - step;
        ASSERT_EQ(seed_bits(smallest + step), host_bits(smallest + step)) << smallest + step;
        ASSERT_EQ(seed_bits(-step), host_bits(-step)) << -step;
    }
    EXPECT_EQ(seed_bits(1250), 0x4029000000000000U) << "12.5";
    EXPECT_EQ(seed_bits(-150), 0xBFF8000000000000U) << "-1.5";
}

}  // namespace
}  // namespace zv
