// The packed date and time of a DOS directory entry.

#include "pc/dos_file_system.h"

namespace zv::pc {

std::uint16_t DosDateTime::packed_date() const {
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

std::uint16_t DosDateTime::packed_time() const {
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace zv::pc
