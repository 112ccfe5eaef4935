#pragma once
// The US keyboard as the BIOS sees it: key names, the scan code each typed
// character comes with, and the Ctrl and Alt forms of the letter keys. The
// terminal front end and the script player both turn input into keystrokes
// through it.

#include <cstdint>
#include <string_view>

#include "pc/devices/keyboard_buffer.h"

namespace zv::pc {

// "Enter", "Esc", "Tab", "Backspace", "Space", "Up", "Down", "Left", "Right",
// "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1"-"F12", "Ctrl+C", or one
// character; false for an unknown name.
bool key_by_name(std::string_view name, Keystroke& keystroke);
// The keystroke the BIOS stores for a typed character (with its scan code).
Keystroke keystroke_for_character(std::uint8_t character);
// Ctrl held with a letter key ('a' to 'z'): the control character and the
// letter key's scan code.
Keystroke control_keystroke(std::uint8_t letter);
// Alt held with a key: no character, the key's scan code.
Keystroke alt_keystroke(std::uint8_t key);

}  // namespace zv::pc
