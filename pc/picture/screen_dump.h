#pragma once
// The screen as files: its text rows as UTF-8 (code page 437 glyphs, each
// row exactly 80 characters and a LF), and its attribute bytes as 25 lines
// of 160 upper-case hex digits, as video memory holds them (the mouse
// pointer's inverted cell included).

#include <string>

namespace zv::pc {

class Machine;

std::string screen_text(Machine& machine);
std::string screen_attributes(Machine& machine);

}  // namespace zv::pc
