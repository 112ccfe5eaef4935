#pragma once
// The date and time as DATE, TIME and the prompt show them, and as a user
// types them to set the clock:
//   date  "Mon 12-21-2026"; typed m-d-y (or / or . between), the year as
//         80-99 (19..), 00-79 (20..) or 1980-2099
//   time  " 9:00:00.00a" (TIME) or " 9:00:00.00" (the prompt's 24 hours);
//         typed h[:m[:s[.hh]]] with an optional a or p (also am, pm)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/devices/clock.h"

namespace zv::pc {

struct DateEntry {
    int year = 1980, month = 1, day = 1;
};

std::optional<DateEntry> parse_date_entry(std::string_view text);
// Hundredths of a second since midnight.
std::optional<std::int32_t> parse_time_entry(std::string_view text);

std::string weekday_date_text(const Clock::Reading& reading);
std::string time_with_hundredths(std::int32_t hundredths, bool twelve_hour);

}  // namespace zv::pc
