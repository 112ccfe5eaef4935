/*
 * Turns bytes into character and attribute pairs in video memory and keeps the cursor that says
 * where the next pair goes. Printing hands each byte to put, which either moves the cursor or
 * writes a cell; wrapping and LF meet in line_feed, which scrolls on the bottom row. The attribute
 * is worked out from the current colours at each write, so a colour change leaves cells already
 * written alone.
 */
#include "pc/console.h"

#include <algorithm>

#include "pc/video_memory.h"

namespace zv::pc {

namespace {
constexpr int tab_width = 8;
}

Console::Console(VideoMemory& video) : video_(video) {}

void Console::set_colour(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 7;
}

std::uint8_t Console::attribute() const {
    // Foreground 20 on background 1 gives 4 | 10h | 80h = 94h: blinking colour 4 on 1.
    const int blink = foreground_ >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>((foreground_ & 15) | (background_ << 4) | blink);
}

void Console::move_cursor(int row, int column) {
    row_ = std::clamp(row, 1, VideoMemory::rows);
    column_ = std::clamp(column, 1, VideoMemory::columns);
}

void Console::print(std::string_view text) {
    for (char c : text) {
        put(static_cast<std::uint8_t>(c));
    }
}

void Console::print_line(std::string_view text) {
    print(text);
    // line_feed keeps the column, so it is reset here. Text that exactly fills a row has already
    // wrapped, and the cursor then ends two rows down.
    column_ = 1;
    line_feed();
}

void Console::clear() {
    const std::uint8_t colours = attribute();
    for (int row = 1; row <= VideoMemory::rows; ++row) {
        for (int column = 1; column <= VideoMemory::columns; ++column) {
            const std::uint32_t offset = VideoMemory::cell_offset(row, column);
            video_.write(offset, ' ');
            video_.write(offset + 1, colours);
        }
    }
    row_ = 1;
    column_ = 1;
}

void Console::put(std::uint8_t byte) {
    switch (byte) {
        case '\r':
            column_ = 1;
            return;
        case '\n':
            line_feed();
            return;
        case '\b':
            // Only the cursor moves: the character stays, and column 1 does not lead back to the
            // row above.
            column_ = std::max(1, column_ - 1);
            return;
        case '\t':
            // Writes at least one blank, so a TAB at column 9 goes on to column 17. From column 73
            // or later the wrap to column 1 ends the loop.
            do {
                write_cell(' ');
            } while ((column_ - 1) % tab_width != 0);
            return;
        default:
            write_cell(byte);
            return;
    }
}

void Console::write_cell(std::uint8_t character) {
    const std::uint32_t offset = VideoMemory::cell_offset(row_, column_);
    video_.write(offset, character);
    video_.write(offset + 1, attribute());
    if (++column_ > VideoMemory::columns) {
        column_ = 1;
        line_feed();
    }
}

void Console::line_feed() {
    if (row_ == VideoMemory::rows) {
        scroll_up();
    } else {
        ++row_;
    }
}

void Console::scroll_up() {
    const std::uint32_t row_bytes = VideoMemory::columns * 2;
    const std::uint32_t last_row = VideoMemory::cell_offset(VideoMemory::rows, 1);
    // Going upwards is what makes the overlapping copy work: each byte is read from one row
    // further on before the loop overwrites it there.
    for (std::uint32_t offset = 0; offset < last_row; ++offset) {
        video_.write(offset, video_.read_own(offset + row_bytes));
    }
    const std::uint8_t colours = attribute();
    for (std::uint32_t offset = last_row; offset < last_row + row_bytes; offset += 2) {
        video_.write(offset, ' ');
        video_.write(offset + 1, colours);
    }
}

}  // namespace zv::pc
