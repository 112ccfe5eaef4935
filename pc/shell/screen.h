#pragma once
// The interpreter's side of the console: writing text as the console device
// does, and waiting for a key.

#include <string>
#include <string_view>

namespace zv::pc {

class Machine;

// Writes text at the cursor as the console device does: the console's print
// moves the cursor for CR, LF, Backspace and Tab; a Bell beeps.
void write_to_screen(Machine& machine, std::string_view text);

// The next key, waiting for it (each empty read is an idle poll).
std::string wait_for_key(Machine& machine);

}  // namespace zv::pc
