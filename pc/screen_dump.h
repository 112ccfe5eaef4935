#pragma once
// The screen as files: its text rows as UTF-8 (code page 437 glyphs, each
// row exactly 80 characters and a LF), and its attribute bytes as 25 lines
// of 160 upper-case hex digits, as video memory holds them (the mouse
// pointer's inverted cell included).

#include <filesystem>
#include <string>

namespace zv::pc {

class Machine;

std::string screen_text(Machine& machine);
std::string screen_attributes(Machine& machine);

// Writes one of the above to a host file; throws std::runtime_error naming
// the file when it cannot be written.
void write_host_file(const std::filesystem::path& file, const std::string& bytes);

}  // namespace zv::pc
