#include "zorvant/configuration_file.h"

#include "common/configuration_lines.h"

namespace zv {

void read_configuration(Platform& pc, std::string_view path, Configuration& config,
                        int mouse_buttons) {
    const Platform::FileHandle file = pc.open_input(path);
    config.install_drive = pc.read_line(file);
    config.install_dir_name = pc.read_line(file);
    config.sound_setting = pc.read_line(file);
    config.mouse_setting = pc.read_line(file);
    config.saver_minutes = pc.read_line(file);
    pc.close(file);
    if (mouse_buttons == 0) {
        config.mouse_setting = "NO MOUSE";
    }
}

void write_configuration(Platform& pc, std::string_view path, const Configuration& config) {
    write_configuration_lines(pc, path,
                              {config.install_drive, config.install_dir_name, config.sound_setting,
                               config.mouse_setting, config.saver_minutes});
}

}  // namespace zv
