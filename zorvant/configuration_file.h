#pragma once
// ZOR.CFG as the command tool reads it.

#include <string_view>

#include "common/configuration_lines.h"
#include "platform/platform.h"

namespace zv::zorvant {

using Configuration = ConfigurationLines;

// Reads the first five lines whole (blanks and letter case kept); a shorter
// file fails as reading past its end does. With no mouse (mouse_buttons 0)
// the mouse setting becomes "NO MOUSE" in memory only.
void read_configuration(Platform& pc, std::string_view path, Configuration& config,
                        int mouse_buttons);

}  // namespace zv::zorvant
