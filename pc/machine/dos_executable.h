#pragma once
// A real DOS program file, for DOSBox to run: an EXE header ("MZ", or "ZM"
// as some linkers wrote it), or a non-empty .COM file, which has no header
// at all. The loader asks only after a file proved no program image.

#include <string_view>

namespace zv::pc {

// dos_name: the file's DOS name ("PLAY.COM"); head: its first bytes.
bool is_dos_executable(std::string_view dos_name, std::string_view head);

}  // namespace zv::pc
