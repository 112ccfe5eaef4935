#pragma once
// The idle timer's delay: the saver minutes of ZOR.CFG to the nearest second.

#include <string_view>

namespace zv::zor {

// For a text whose leading number is 0 to 9, as the start-up leaves it; a
// half second counts up ("0.025" is 2 seconds).
long idle_delay_seconds(std::string_view saver_minutes);

}  // namespace zv::zor
