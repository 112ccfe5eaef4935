#pragma once
// A run of the console operations that shows their edges on the screen:
// colours (blinking ones too), a clear in a background colour, wrapping at
// column 80, scrolling at row 25, tab, CR and BS, cursor limits, read-back
// of cells, and the keys waiting (ordinary and extended). Run on the real PC
// by CONSOLE.EXE and on the emulated PC by the host tests, which compare the
// two screens cell for cell.

#include <string>

#include "platform/platform.h"

namespace zv::dos_tools {

inline std::string two_hex(unsigned value) {
    const char* digits = "0123456789ABCDEF";
    return std::string{digits[(value >> 4) & 15], digits[value & 15]};
}

inline void console_exercise(Platform& pc) {
    pc.set_width_80();
    pc.set_colour(7, 1);
    pc.clear_screen();
    pc.print("first row, scrolled away");
    for (int line = 1; line <= 4; ++line) {
        pc.move_cursor(25, 1);
        pc.set_colour(line + 8, line);
        pc.print_line("scrolled line " + std::string(1, static_cast<char>('0' + line)));
    }
    pc.move_cursor(1, 1);
    pc.set_colour(14, 1);
    pc.print("Yellow on blue, ");
    pc.set_colour(20, 2);
    pc.print_line("blinking red on green");
    pc.set_colour(15, 4);
    pc.move_cursor(3, 70);
    pc.print("wraps past column 80 onto the next row");
    pc.set_colour(11, 0);
    pc.move_cursor(6, 1);
    pc.print("tab\tstop\tthen CR\rXY and BS\b!");
    pc.move_cursor(0, 99);
    pc.print("*");
    pc.move_cursor(10, 10);
    pc.set_colour(0, 7);
    pc.print("cells:");
    for (int column = 1; column <= 4; ++column) {
        pc.print(" " + two_hex(pc.screen_character(1, column)) + "/" +
                 two_hex(pc.screen_attribute(1, column)));
    }
    pc.set_colour(7, 0);
    pc.move_cursor(12, 1);
    pc.print("keys:");
    for (std::string key = pc.read_key(); !key.empty(); key = pc.read_key()) {
        pc.print(" ");
        for (char c : key) {
            pc.print(two_hex(static_cast<unsigned char>(c)));
        }
    }
    pc.move_cursor(14, 5);
}

}  // namespace zv::dos_tools
