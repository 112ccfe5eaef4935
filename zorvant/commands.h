#pragma once
// The commands the dispatch reaches, each in its own file.

#include <string_view>

#include "zorvant/tool_state.h"

namespace zv::zorvant {

// installation.cpp: the prompt, then the directories, program files, batch
// files, ZOR.CFG and the marker; false when the user aborted.
bool run_installation(ToolState& state, std::string_view version);
// installation.cpp: the start-up's branch for a system that is not
// installed; never returns.
[[noreturn]] void first_installation(ToolState& state);

// menu_entry.cpp: writes the entry batch file of words 1 to 8; never returns.
[[noreturn]] void make_menu_entry(ToolState& state);

// delete_show.cpp: DEL and SHOW of one entry in the menu directory.
void run_delete_command(Platform& pc, std::string_view entry_name, std::string_view menu_directory,
                        std::string_view drive_letter, std::string_view directory_text);
void run_show_command(Platform& pc, std::string_view entry_name, std::string_view menu_directory,
                      std::string_view drive_letter, std::string_view directory_text);

// configuration_screen.cpp: the CFG form; rewrites ZOR.CFG at D.
void run_configuration_screen(Platform& pc, int mouse_buttons);

}  // namespace zv::zorvant
