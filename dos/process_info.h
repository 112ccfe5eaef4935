#pragma once
// What a program knows of how it was started: its command tail and the full path
// of its file (for the small test programs).

#include <string>

namespace zv::dos {

// The command tail at PSP:80h without its leading blank.
std::string command_tail();
// The running program's path as DOS started it (after the environment).
std::string own_path();

}  // namespace zv::dos
