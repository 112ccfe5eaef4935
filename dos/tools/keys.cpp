// KEYS TEXT: stores keystrokes in the BIOS keyboard buffer (int 16h
// function 05h) for the next program to read, as if typed ahead. Characters
// stand for themselves (scan code 0); escapes: \r Enter, \e Escape, \s a
// blank, \\ a backslash, \xHH the character HH, \kHH the extended key with
// scan code HH (character 0). Ends with exit code 1 when the buffer is full.

#include "dos/fatal.h"
#include "dos/process_info.h"
#include "dos/real_mode.h"

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    zv::dos::fatal("KEYS: bad hexadecimal digit");
}

void store(std::uint8_t character, std::uint8_t scan_code) {
    zv::Registers key;
    key.ax = 0x0500;
    key.cx = static_cast<std::uint16_t>((scan_code << 8) | character);
    dos_interrupt(0x16, &key);
    if (key.al() != 0) {
        zv::dos::fatal("KEYS: the keyboard buffer is full");
    }
}
}  // namespace

int main() {
    const std::string text = zv::dos::command_tail();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            store(static_cast<std::uint8_t>(text[i]), 0);
            continue;
        }
        const char escape = text[++i];
        if (escape == 'r') {
            store('\r', 0x1C);
        } else if (escape == 'e') {
            store(0x1B, 0x01);
        } else if (escape == 's') {
            store(' ', 0x39);
        } else if ((escape == 'x' || escape == 'k') && i + 2 < text.size()) {
            const auto value =
                static_cast<std::uint8_t>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
            if (escape == 'x') {
                store(value, 0);
            } else {
                store(0, value);
            }
        } else {
            store(static_cast<std::uint8_t>(escape), 0);
        }
    }
    return 0;
}
