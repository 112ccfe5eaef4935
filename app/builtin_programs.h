#pragma once
// The table of built-in programs: where the emulated PC meets the programs'
// own code.

#include <string_view>

#include "pc/machine/program_runners.h"

namespace zv::app {

// The entry routine of "zorvant", "zor" or "zorsav"; null for another name.
pc::ProgramMain builtin_program(std::string_view name);

}  // namespace zv::app
