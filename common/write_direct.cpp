#include "common/write_direct.h"

#include <cstdint>

namespace zv {

void write_direct(Platform& platform, std::string_view text, int row, int column, int attribute) {
    if (text.empty()) {
        return;
    }
    const std::uint16_t equipment =
        platform.peek_word(FarAddress{bios_data_segment, equipment_word_offset});
    const std::uint16_t segment =
        (equipment & 0x30) == 0x30 ? mono_video_segment : colour_video_segment;
    const std::uint16_t columns =
        platform.peek_word(FarAddress{bios_data_segment, screen_columns_offset});
    // Unsigned arithmetic: the offset wraps inside the segment, as a 16-bit
    // address does, whatever row and column a caller passes.
    const unsigned cell =
        (static_cast<unsigned>(row) - 1u) * columns + (static_cast<unsigned>(column) - 1u);
    const auto offset = static_cast<std::uint16_t>(cell * 2u);
    platform.poke_cells(FarAddress{segment, offset}, text,
                        static_cast<std::uint8_t>(attribute & 0xFF));
}

}  // namespace zv
