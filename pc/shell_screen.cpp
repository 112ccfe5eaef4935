#include "pc/shell_screen.h"

#include <algorithm>

#include "pc/machine.h"

namespace zv::pc {

namespace {

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;

void line_feed(Machine& machine) {
    int column = machine.cursor_column();
    if (machine.cursor_row() < screen_rows) {
        machine.move_cursor(machine.cursor_row() + 1, column);
        return;
    }
    machine.print_line("");  // scrolls
    machine.move_cursor(screen_rows, column);
}

}  // namespace

void write_to_screen(Machine& machine, std::string_view text) {
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        if (end > start) {
            machine.print(text.substr(start, end - start));
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n' && c != '\b' && c != '\t' && c != '\a') {
            continue;
        }
        flush(i);
        start = i + 1;
        if (c == '\r') {
            machine.move_cursor(machine.cursor_row(), 1);
        } else if (c == '\n') {
            line_feed(machine);
        } else if (c == '\b') {
            if (machine.cursor_column() > 1) {
                machine.move_cursor(machine.cursor_row(), machine.cursor_column() - 1);
            }
        } else if (c == '\t') {
            int blanks = 8 - (machine.cursor_column() - 1) % 8;
            blanks = std::min(blanks, screen_columns - machine.cursor_column() + 1);
            machine.print(std::string(static_cast<std::size_t>(blanks), ' '));
        } else {
            machine.beep();
        }
    }
    flush(text.size());
}

std::string wait_for_key(Machine& machine) {
    for (;;) {
        std::string key = machine.read_key();
        if (!key.empty()) {
            return key;
        }
    }
}

}  // namespace zv::pc
