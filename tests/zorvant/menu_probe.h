#pragma once
// Stands in for the menu program: C:\ZORVANT\ZOR.EXE becomes a host script
// that notes the directory it was started in and its arguments, so a test
// sees the hand-over without the menu program's own screens.

#include <optional>
#include <string>

#include "support/test_pc.h"

namespace zv::test {

void replace_menu_program(TestPc& pc);

// "C:\ZORVANT" or "C:\ZORVANT\GAMES" (and any arguments after a blank) when
// the stand-in ran there; nothing when it did not run.
std::optional<std::string> menu_started(TestPc& pc);

}  // namespace zv::test
