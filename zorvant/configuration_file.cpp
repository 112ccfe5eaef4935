#include "zorvant/configuration_file.h"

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
    const Platform::FileHandle file = pc.open_output(path);
    pc.write_line(file, config.install_drive);
    pc.write_line(file, config.install_dir_name);
    pc.write_line(file, config.sound_setting);
    pc.write_line(file, config.mouse_setting);
    pc.write_line(file, config.saver_minutes);
    pc.close(file);
}

}  // namespace zv
