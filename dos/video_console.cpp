/*
 * Writes characters straight into text video memory and leaves scrolling and blanking to the video
 * BIOS, both through one helper that differs only in the row count it is given.
 */
#include "dos/video_console.h"

#include "dos/real_mode.h"
#include "platform/far_address.h"

namespace zv::dos {

namespace {
// The BIOS counts rows and columns from 0, with the row in the high byte.
constexpr std::uint16_t screen_corner = ((TextConsole::rows - 1) << 8) | (TextConsole::columns - 1);

// int 10h function 06h over the whole screen: AL rows up, 0 for all.
void scroll_window(std::uint16_t ax, std::uint8_t attribute) {
    software_interrupt(0x10, ax, static_cast<std::uint16_t>(attribute << 8), 0, screen_corner);
}
}  // namespace

std::uint16_t video_segment() {
    // Both bits must be set for monochrome; one alone still means colour.
    return (dos_peek(bios_data_segment, equipment_word_offset) & 0x30) == 0x30
               ? mono_video_segment
               : colour_video_segment;
}

void VideoConsole::write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    const std::uint32_t offset = cell_offset(row, column);
    const std::uint16_t segment = video_segment();
    dos_poke(segment, offset, character);
    dos_poke(segment, offset + 1, attribute);
}

void VideoConsole::scroll_up(std::uint8_t attribute) {
    scroll_window(0x0601, attribute);
}

void VideoConsole::blank_screen(std::uint8_t attribute) {
    scroll_window(0x0600, attribute);
}

}  // namespace zv::dos
