#pragma once
// A real-mode segment:offset address.

#include <cstdint>

namespace zv {

struct FarAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;

    // The 20-bit physical address, wrapped at 1 MiB as on an 8086.
    std::uint32_t linear() const {
        return ((static_cast<std::uint32_t>(segment) << 4) + offset) & 0xFFFFFu;
    }
    FarAddress plus(std::uint16_t bytes) const {
        return FarAddress{segment, static_cast<std::uint16_t>(offset + bytes)};
    }
};

inline constexpr std::uint16_t bios_data_segment = 0x0040;
inline constexpr std::uint16_t equipment_word_offset = 0x0010;
inline constexpr std::uint16_t screen_columns_offset = 0x004A;
inline constexpr std::uint16_t colour_video_segment = 0xB800;
inline constexpr std::uint16_t mono_video_segment = 0xB000;

}  // namespace zv
