#pragma once
// The file that a start in place loads: as DOS EXEC takes it, a program name
// without extension is NAME.EXE.

#include <string>
#include <string_view>

namespace zv {

// ".EXE" added when the last name of program (after any drive or directory)
// has no dot; otherwise program as it is.
std::string with_exe_extension(std::string_view program);

}  // namespace zv
