#pragma once
// The screens of the command tool that more than one test file expects.

#include <string>

#include "screen_check.h"

namespace zv::test {

// The install hint row that drives A and B add.
ShownRow install_hint_row(int row);

ExpectedScreen command_line_help(bool with_hint);
ExpectedScreen parameter_overview(bool with_hint);
// The parameter overview with the installation prompt under it.
ExpectedScreen installation_prompt(bool with_hint);
ExpectedScreen not_enough_parameters();
ExpectedScreen create_problem(const std::string& entry_name, const std::string& command_tail);
// The advice; aborted: the form after an aborted installation (no banner).
ExpectedScreen reinstall_advice(bool aborted);

}  // namespace zv::test
