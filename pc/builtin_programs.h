#pragma once
// The loader's table of built-in programs: the only place where pc/ meets the
// programs' own code.

#include <string_view>

#include "platform/platform.h"

namespace zv::pc {

using ProgramMain = void (*)(Platform& platform);

// The entry routine of a built-in program ("zorvant", "zor", "zorsav"), or
// null for an unknown name.
ProgramMain builtin_program(std::string_view name);

}  // namespace zv::pc
