#pragma once
// The console model (platform/text_console.h) on a real PC: cells straight
// into video memory, scrolling and blanking by the BIOS.

#include <cstdint>

#include "platform/text_console.h"

namespace zv::dos {

// B000h on a monochrome adapter (equipment word), else B800h.
std::uint16_t video_segment();
// Offset of a cell's character byte; row and column 1-based.
inline std::uint32_t cell_offset(int row, int column) {
    return static_cast<std::uint32_t>(((row - 1) * TextConsole::columns + (column - 1)) * 2);
}

class VideoConsole final : public TextConsole {
  private:
    void write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) override;
    void scroll_up(std::uint8_t attribute) override;
    void blank_screen(std::uint8_t attribute) override;
};

}  // namespace zv::dos
