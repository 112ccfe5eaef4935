#pragma once
// The help and message screens that stand by themselves.

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zv::zorvant {

// The command line help; the install hint on row 21 when started from drive
// A or B. Parks the cursor and does not wait.
void show_command_line_help(Platform& pc, std::string_view drive_letter);
// The list of command words under the title banner; the install hint on row
// 16 when started from drive A or B. Parks the cursor and does not wait.
void show_parameter_overview(Platform& pc, std::string_view drive_letter);
// Too few or wrong words; waits for a key into key ("ABORT" for A or a).
void show_not_enough_parameters(Platform& pc, std::string& key);

}  // namespace zv::zorvant
