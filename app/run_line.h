#pragma once
// The --run line as the keys it types: UTF-8, as scripts are, each character
// its code page 437 key; a Tab types Tab and a newline Enter, and any other
// control character is refused by name. Enter ends the line, unless it ends
// in a newline already.

#include <string>
#include <string_view>
#include <vector>

#include "pc/devices/keyboard_buffer.h"

namespace zv::app {

struct RunLineKeys {
    std::vector<pc::Keystroke> keys;
    std::string error;  // empty when the line can be typed
};

RunLineKeys run_line_keys(std::string_view line);

}  // namespace zv::app
