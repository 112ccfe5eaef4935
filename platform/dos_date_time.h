#pragma once
// A date and time as the clock keeps them and DOS stamps files with.

#include <cstdint>

namespace zv {

struct DosDateTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::uint16_t packed_date() const;  // DOS directory-entry format
    std::uint16_t packed_time() const;
};

}  // namespace zv
