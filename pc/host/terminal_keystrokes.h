#pragma once
// What a terminal's keyboard sends for a BIOS keystroke: Enter "\r",
// Backspace DEL, Esc, the arrows and the keys above them (ESC [ A and so on,
// in the application mode when the program asks for it), the function keys
// with Shift, Ctrl and Alt, Alt with a letter or digit as ESC and the key,
// and each character as UTF-8. libvterm writes the bytes to its output.

#include "pc/devices/keyboard_buffer.h"

struct VTerm;

namespace zv::pc {

void send_keystroke(VTerm* terminal, Keystroke key);

}  // namespace zv::pc
