#pragma once
// The interpreter's side of the console: writing text as the console device
// does (keys are waited for with Machine::wait_for_key).

#include <string_view>

namespace zv::pc {

class Machine;

// Writes text at the cursor as the console device does: the console's print
// moves the cursor for CR, LF, Backspace and Tab; a Bell beeps.
void write_to_screen(Machine& machine, std::string_view text);

}  // namespace zv::pc
