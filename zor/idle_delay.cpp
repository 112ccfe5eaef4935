#include "zor/idle_delay.h"

#include "platform/text.h"

namespace zv::zor {

long idle_delay_seconds(std::string_view saver_minutes) {
    const FixedPoint minutes = leading_number(saver_minutes);
    // The fraction's seconds: billionths * 60 / 10^9 = billionths * 3 /
    // (5 * 10^7), whose product stays within 32 unsigned bits.
    constexpr std::uint32_t divisor = billion / 20;
    const std::uint32_t product = static_cast<std::uint32_t>(minutes.billionths) * 3U;
    return minutes.whole * 60L + static_cast<long>((product + divisor / 2) / divisor);
}

}  // namespace zv::zor
