#pragma once
// The five lines of ZOR.CFG as texts, read and written whole. What each
// program makes of them (its corrections and when it writes them back) is
// its own rule.

#include <string>
#include <string_view>

#include "common/installation_names.h"
#include "platform/platform.h"

namespace zv {

// The defaults are those of a freshly installed system.
struct ConfigurationLines {
    std::string install_drive{install_drive_letter};
    std::string install_dir_name{zv::install_dir_name};
    std::string sound_setting = "SOUND";
    std::string mouse_setting = "NO MOUSE";
    std::string saver_minutes = "1";
};

// Lines 1 to 5, each without its line end; later lines are not read. A file
// that ends sooner fails as a read past its end.
ConfigurationLines read_configuration_lines(Platform& pc, std::string_view path);
// Replaces the file with one of the five lines, each ended by CR LF. The
// lines are written to the scratch file (ZOR.$$$ for ZOR.CFG), which then
// takes the file's place: a failed write leaves the old file as it was and
// no scratch file behind, and the failure goes on to the trap armed before.
// A writable scratch file found there is a leftover and is replaced; when a
// read-only, hidden or system file or a folder has the scratch name, the
// file is rewritten directly.
void write_configuration(Platform& pc, std::string_view path, std::string_view scratch,
                         const ConfigurationLines& lines);

}  // namespace zv
