#include "common/configuration_lines.h"

#include <initializer_list>

namespace zv {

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
    const Platform::FileHandle file = pc.open_output(path);
    for (const std::string* line :
         {&lines.install_drive, &lines.install_dir_name, &lines.sound_setting, &lines.mouse_setting,
          &lines.saver_minutes}) {
        pc.write_line(file, *line);
    }
    pc.close(file);
}

}  // namespace zv
