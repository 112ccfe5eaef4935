#pragma once
// ZOR.CFG: five text lines that the three programs share.

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zv {

// The five lines in their order; the defaults are those of a fresh system.
struct Configuration {
    std::string install_drive = "C";
    std::string install_dir_name = "ZORVANT";
    std::string sound_setting = "SOUND";
    std::string mouse_setting = "NO MOUSE";
    std::string saver_minutes = "1";
};

// Reads the first five lines whole (blanks and letter case kept); a shorter
// file fails as reading past its end does. With no mouse (mouse_buttons 0)
// the mouse setting becomes "NO MOUSE" in memory only.
void read_configuration(Platform& pc, std::string_view path, Configuration& config,
                        int mouse_buttons);

// Replaces the file with one of the five values as its lines; a failed
// write leaves the old file as it was (see write_configuration_lines).
void write_configuration(Platform& pc, std::string_view path, const Configuration& config);

}  // namespace zv
