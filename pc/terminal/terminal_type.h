#pragma once
// Whether terminfo's entry for a terminal type can show the PC's screen:
// asked before ncurses takes the terminal, so that a refusal leaves the
// terminal as it is.

#include <string>

namespace zv::pc {

// Why the type cannot, as the rest of a sentence that names it; empty when
// it can.
std::string unusable_terminal_type(const char* type);

}  // namespace zv::pc
