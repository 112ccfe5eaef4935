#pragma once
// The 16 text colours of the colour adapter as 0xRRGGBB: colour 6 is brown,
// not dark yellow.

#include <array>
#include <cstdint>

namespace zv::pc {

constexpr std::array<std::uint32_t, 16> dos_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace zv::pc
