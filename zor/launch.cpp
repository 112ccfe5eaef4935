#include "zor/launch.h"

#include "common/dos_queries.h"

namespace zv::zor {

int push_keystroke(Platform& pc, std::string_view keystroke) {
    if (keystroke.size() != 2) {
        return -1;
    }
    Registers registers;
    registers.ax = 0x0500;  // store keystroke
    registers.cx = static_cast<std::uint16_t>(static_cast<std::uint8_t>(keystroke[0]) |
                                              static_cast<std::uint8_t>(keystroke[1]) << 8);
    pc.interrupt(0x16, registers);
    return registers.al() == 0 ? 0 : -1;
}

void drain_keyboard(Platform& pc) {
    while (!pc.read_key().empty()) {
    }
}

void exit_to_prompt(MenuState& state) {
    state.pc->close_all();
    state.pc->set_colour(7, 0);
    state.pc->end_program();
}

void type_entry_name(MenuState& state, std::string_view name) {
    Platform& pc = *state.pc;
    pc.set_location(step::typing);
    std::string keystrokes(name);
    keystrokes += '\r';
    for (char character : keystrokes) {
        if (push_keystroke(pc, std::string{character, '\0'}) == -1) {
            show_error_box(state);
        }
    }
    exit_to_prompt(state);
}

void start_screen_saver(MenuState& state) {
    Platform& pc = *state.pc;
    pc.set_location(step::screen_saver);
    state.left_menu_directory = true;
    select_drive(pc, install_drive_number);
    pc.change_directory(install_directory_from_root);
    pc.start_in_place(saver_program_path, "");
}

}  // namespace zv::zor
