#pragma once
// The ways a run of the menu ends: at the DOS prompt, with an entry name
// typed for DOS, or with the screen saver in the menu's place.

#include <string>
#include <string_view>

#include "zor/menu_state.h"

namespace zv::zor {

// One keystroke for the BIOS keyboard buffer: the character code, then the
// scan code. 0 when stored, -1 when the buffer is full or the text is not
// exactly 2 bytes (the BIOS is then not called).
int push_keystroke(Platform& pc, std::string_view keystroke);
// Reads keys until none is left; the keys are dropped.
void drain_keyboard(Platform& pc);
// Closes the files, leaves colour 7 on 0 and ends; the screen stays.
[[noreturn]] void exit_to_prompt(MenuState& state);
// Types the name and Enter for DOS, then ends at the prompt.
[[noreturn]] void type_entry_name(MenuState& state, std::string_view name);
[[noreturn]] void start_screen_saver(MenuState& state);

}  // namespace zv::zor
