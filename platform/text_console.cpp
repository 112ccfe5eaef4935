/*
 * Turns printed bytes into calls of the virtual functions that each PC supplies. print feeds put,
 * which handles control characters and sends the rest to put_cell; that writes a cell, moves on,
 * and calls line_feed when the row is full. The cursor is back inside the screen after each step,
 * so write_cell gets valid positions only.
 */
#include "platform/text_console.h"

#include <algorithm>

namespace zv {

namespace {
constexpr int tab_width = 8;
}  // namespace

void TextConsole::set_colour(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 7;
}

std::uint8_t TextConsole::attribute() const {
    // Blink is bit 7 of the attribute: foreground 20 on background 1 gives 4 + 0x10 + 0x80 = 0x94.
    const int blink = foreground_ >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>((foreground_ & 15) | (background_ << 4) | blink);
}

void TextConsole::move_cursor(int row, int column) {
    row_ = std::clamp(row, 1, rows);
    column_ = std::clamp(column, 1, columns);
}

void TextConsole::print(std::string_view text) {
    for (char c : text) {
        put(static_cast<std::uint8_t>(c));
    }
}

void TextConsole::print_line(std::string_view text) {
    print(text);
    column_ = 1;
    line_feed();
}

void TextConsole::clear() {
    blank_screen(attribute());
    row_ = 1;
    column_ = 1;
}

void TextConsole::put(std::uint8_t byte) {
    switch (byte) {
        case '\r':
            column_ = 1;
            return;
        case '\n':
            line_feed();
            return;
        case '\b':
            column_ = std::max(1, column_ - 1);
            return;
        case '\t':
            // Writes at least one blank: column 8 moves to 9, column 9 to 17, and from column 80
            // the wrap to 1 ends the loop.
            do {
                put_cell(' ');
            } while ((column_ - 1) % tab_width != 0);
            return;
        default:
            put_cell(byte);
            return;
    }
}

void TextConsole::put_cell(std::uint8_t character) {
    write_cell(row_, column_, character, attribute());
    if (++column_ > columns) {
        column_ = 1;
        line_feed();
    }
}

void TextConsole::line_feed() {
    if (row_ < rows) {
        ++row_;
        return;
    }
    scroll_up(attribute());
}

}  // namespace zv
