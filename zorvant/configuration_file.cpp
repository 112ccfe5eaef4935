/*
 * Loads the configuration lines and overrides the mouse line when no button was reported, leaving
 * the file alone.
 */
#include "zorvant/configuration_file.h"

namespace zv::zorvant {

void read_configuration(Platform& pc, std::string_view path, Configuration& config,
                        int mouse_buttons) {
    config = read_configuration_lines(pc, path);
    if (mouse_buttons == 0) {
        config.mouse_setting = "NO MOUSE";
    }
}

}  // namespace zv::zorvant
