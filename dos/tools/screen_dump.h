#pragma once
// The text screen as the DOS tests compare it: for each of the 80 x 25 cells
// its character and attribute, then the cursor's row and column (from 1).
// Shared by the DOS test programs and the host tests, so that a screen in
// DOSBox and one on the emulated PC are read back the same way.

#include <string>

#include "platform/platform.h"

namespace zv::dos_tools {

inline std::string screen_dump(Platform& pc) {
    std::string screen;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            screen += static_cast<char>(pc.screen_character(row, column));
            screen += static_cast<char>(pc.screen_attribute(row, column));
        }
    }
    screen += static_cast<char>(pc.cursor_row());
    screen += static_cast<char>(pc.cursor_column());
    return screen;
}

inline void write_screen_dump(Platform& pc, std::string_view path) {
    const std::string screen = screen_dump(pc);
    const Platform::FileHandle file = pc.open_output(path);
    pc.write(file, screen);
    pc.close(file);
}

}  // namespace zv::dos_tools
