// The packed date and time of a DOS directory entry.

#include "platform/dos_date_time.h"

namespace zv {

std::uint16_t DosDateTime::packed_date() const {
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

std::uint16_t DosDateTime::packed_time() const {
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace zv
