#pragma once
// The run values of the screen saver.

#include <array>
#include <string>

#include "common/configuration_lines.h"
#include "common/installation_names.h"
#include "common/mouse.h"
#include "platform/platform.h"

namespace zv::zorsav {

inline constexpr int message_slots = 11;
using MessageTable = std::array<std::string, message_slots>;

struct SaverState {
    Platform* pc = nullptr;
    ConfigurationLines configuration;
    int mouse_buttons = 0;  // 1 when the start-up reset reported 1 to 3 buttons
    bool mouse_present = false;
    bool mouse_in_use = false;
    MousePosition start_cell;
    int exit_flag = 0;
    MouseState mouse;
};

// Reads ZOR.CFG with the saver's corrections; writes it back only when no
// mouse driver answered.
void load_saver_configuration(SaverState& saver);
// The eleven messages of one cycle: the built-in texts with the cycle's time
// and date, and the lines of ZORSAVER.DAT in place of the first ten.
MessageTable build_message_table(SaverState& saver);
// One display cycle; false when the exit flag ended it.
bool display_cycle(SaverState& saver);
// Sets the exit flag when a key is waiting (it is consumed) or a mouse
// button has been clicked.
void check_activity(SaverState& saver);
// Reads keys until none is left.
void flush_keys(Platform& pc);

}  // namespace zv::zorsav
