#pragma once
// Stands in for the menu program: C:\ZORVANT\ZOR.EXE becomes a host script
// that notes the directory it was started in (the current directory of the
// current drive) and its arguments, so a test sees the hand-over without
// the menu program's own screens.

#include <optional>
#include <string>

#include "support/test_pc.h"

namespace zv::test {

void replace_menu_program(TestPc& pc);

// The DOS directory the stand-in ran in ("C:\ZORVANT", "A:\"), and any
// arguments after a blank; nothing when it did not run.
std::optional<std::string> menu_started(TestPc& pc);

// Forgets that the stand-in ran, for the next run of the same test.
void forget_menu_start(TestPc& pc);

}  // namespace zv::test
