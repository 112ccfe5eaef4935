#pragma once
// Input that the front end hands past the BIOS keyboard buffer, and past its
// pacing of a key a poll, while a host program on the PC's screen takes it:
// keystrokes and the edges of a paste, in the order they came, so that a
// paste reaches the program as fast as the terminal sends it and as one
// paste. A DOS program and the prompt get keys through the BIOS buffer only.

#include <deque>

#include "pc/devices/keyboard_buffer.h"

namespace zv::pc {

struct PassedInput {
    enum class Kind { key, paste_start, paste_end };
    Kind kind = Kind::key;
    Keystroke key;  // of a key
};

using PassThroughInput = std::deque<PassedInput>;

}  // namespace zv::pc
