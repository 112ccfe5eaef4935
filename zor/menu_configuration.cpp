// read_menu_configuration: the menu's settings from ZOR.CFG, with the
// menu's own range check, and the file brought in line when no mouse driver
// answered.

#include "common/configuration_lines.h"
#include "platform/text.h"
#include "zor/menu_state.h"

namespace zv::zor {

void read_menu_configuration(MenuState& state) {
    Platform& pc = *state.pc;
    const ConfigurationLines read = read_configuration_lines(pc, configuration_path);
    state.sound_setting = read.sound_setting;
    state.mouse_setting = read.mouse_setting;
    state.saver_minutes = read.saver_minutes;

    const FixedPoint minutes = leading_number(state.saver_minutes);
    if (minutes < FixedPoint{0} || minutes > FixedPoint{9}) {
        state.saver_minutes = "0";
    }
    if (state.mouse_found == 1) {
        return;
    }
    if (state.mouse_setting == "MOUSE") {
        state.mouse_setting = "NO MOUSE";
    }
    write_configuration(pc, configuration_path, configuration_scratch_path,
                        {std::string(install_drive_letter), std::string(install_dir_name),
                         state.sound_setting, state.mouse_setting, state.saver_minutes});
}

}  // namespace zv::zor
