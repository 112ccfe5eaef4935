#include "common/configuration_lines.h"

#include <initializer_list>

#include "common/file_exists.h"

namespace zv {
namespace {

// The file the lines are written to first, beside the real one:
// C:\ZORVANT\ZOR.CFG gives C:\ZORVANT\ZOR.$$$.
std::string scratch_path(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t backslash = path.rfind('\\');
    const bool has_extension =
        dot != std::string_view::npos && (backslash == std::string_view::npos || dot > backslash);
    return std::string(has_extension ? path.substr(0, dot) : path) + ".$$$";
}

}  // namespace

ConfigurationLines read_configuration_lines(Platform& pc, std::string_view path) {
    ConfigurationLines lines;
    const Platform::FileHandle file = pc.open_input(path);
    for (std::string* line : {&lines.install_drive, &lines.install_dir_name, &lines.sound_setting,
                              &lines.mouse_setting, &lines.saver_minutes}) {
        *line = pc.read_line(file);
    }
    pc.close(file);
    return lines;
}

void write_configuration(Platform& pc, std::string_view path, const ConfigurationLines& lines) {
    // Written whole under another name first: a full disk stops the write
    // there and leaves the old file readable, never a file cut short that
    // every later start fails on.
    const std::string scratch = scratch_path(path);
    const Platform::FileHandle file = pc.open_output(scratch);
    for (const std::string* line :
         {&lines.install_drive, &lines.install_dir_name, &lines.sound_setting, &lines.mouse_setting,
          &lines.saver_minutes}) {
        pc.write_line(file, *line);
    }
    pc.close(file);
    if (file_exists(pc, path)) {
        pc.delete_files(path);
    }
    pc.rename_file(scratch, path);
}

}  // namespace zv
