/*
 * Puts characters, scrolling and blanking onto the emulated screen as pairs of bytes in video
 * memory, a character followed by its attribute. Each change goes through the video memory's own
 * write, so the console keeps no copy of the text.
 */
#include "pc/devices/console.h"

#include "pc/devices/video_memory.h"

namespace zv::pc {

static_assert(TextConsole::rows == VideoMemory::rows &&
              TextConsole::columns == VideoMemory::columns);

Console::Console(VideoMemory& video) : video_(video) {}

void Console::write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    const std::uint32_t offset = VideoMemory::cell_offset(row, column);
    video_.write(offset, character);
    video_.write(offset + 1, attribute);
}

void Console::scroll_up(std::uint8_t attribute) {
    const std::uint32_t row_bytes = VideoMemory::columns * 2;
    const std::uint32_t last_row = VideoMemory::cell_offset(VideoMemory::rows, 1);
    // Copies upward in ascending order, so each byte is read before the copy reaches and
    // overwrites it. Stopping where the last row starts keeps the reads on the screen.
    for (std::uint32_t offset = 0; offset < last_row; ++offset) {
        video_.write(offset, video_.read(offset + row_bytes));
    }
    for (int column = 1; column <= VideoMemory::columns; ++column) {
        write_cell(VideoMemory::rows, column, ' ', attribute);
    }
}

void Console::blank_screen(std::uint8_t attribute) {
    for (int row = 1; row <= VideoMemory::rows; ++row) {
        for (int column = 1; column <= VideoMemory::columns; ++column) {
            write_cell(row, column, ' ', attribute);
        }
    }
}

}  // namespace zv::pc
