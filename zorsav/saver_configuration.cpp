// load_saver_configuration: the saver's own corrections of ZOR.CFG.

#include "platform/text.h"
#include "zorsav/saver_state.h"

namespace zv::zorsav {

void load_saver_configuration(SaverState& saver) {
    Platform& pc = *saver.pc;
    ConfigurationLines& lines = saver.configuration;
    lines = read_configuration_lines(pc, configuration_path);
    // The drive and directory come from the installation constants whatever the file holds,
    // because build_message_table forms the path of the message file from them.
    lines.install_drive = install_drive_letter;
    lines.install_dir_name = install_dir_name;
    const FixedPoint minutes = leading_number(lines.saver_minutes);
    // 0 and 9 themselves keep the text as it was read; 12 or -1 becomes "0".
    if (minutes < FixedPoint{0} || minutes > FixedPoint{9}) {
        lines.saver_minutes = "0";
    }
    if (saver.mouse_buttons == 0 && lines.mouse_setting == "MOUSE") {
        lines.mouse_setting = "NO MOUSE";
    }
    if (saver.mouse_buttons == 0) {
        // Written last, so that the file receives the corrections above as well.
        write_configuration(pc, configuration_path, configuration_scratch_path, lines);
    }
}

}  // namespace zv::zorsav
