#pragma once
// The five lines of ZOR.CFG as texts, read and written whole. What each
// program makes of them (its corrections and when it writes them back) is
// its own rule.

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zv {

// The defaults are those of a freshly installed system.
struct ConfigurationLines {
    std::string install_drive = "C";
    std::string install_dir_name = "ZORVANT";
    std::string sound_setting = "SOUND";
    std::string mouse_setting = "NO MOUSE";
    std::string saver_minutes = "1";
};

// Lines 1 to 5, each without its line end; later lines are not read. A file
// that ends sooner fails as a read past its end.
ConfigurationLines read_configuration_lines(Platform& pc, std::string_view path);
// Replaces the file with one of the five lines, each ended by CR LF. The
// lines are written to a scratch file beside it (ZOR.$$$ for ZOR.CFG), which
// then takes the file's place: a failed write leaves the old file as it was.
void write_configuration(Platform& pc, std::string_view path, const ConfigurationLines& lines);

}  // namespace zv
