// The screen saver's start-up and ending: messages until the user touches
// the machine, then the main menu in the saver's place.

#include "zorsav/zorsav_main.h"

#include "common/dos_queries.h"
#include "zorsav/saver_state.h"

namespace zv::zorsav {

void zorsav_main(Platform& pc) {
    SaverState saver;
    saver.pc = &pc;

    pc.set_colour(7, 0);
    pc.clear_screen();
    const int buttons = mouse_reset(pc, saver.mouse);
    saver.mouse_buttons = buttons >= 1 && buttons <= 3 ? 1 : 0;
    load_saver_configuration(saver);
    pc.clear_screen();
    saver.mouse_present = mouse_present(pc);
    saver.mouse_in_use = saver.configuration.mouse_setting == "MOUSE" && saver.mouse_present;
    if (saver.mouse_in_use) {
        mouse_reset(pc, saver.mouse);
        mouse_clicks(pc, saver.mouse);
        saver.start_cell = mouse_position(pc, true);
    }

    saver.exit_flag = 0;
    while (display_cycle(saver)) {
    }

    pc.clear_screen();
    select_drive(pc, install_drive_number);
    pc.change_directory(install_directory_from_root);
    pc.start_in_place(menu_program_name, "");
}

}  // namespace zv::zorsav
