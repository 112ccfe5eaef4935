#pragma once
// The values one run of the command tool shares between its routines, and
// the version the tool installs.

#include <string>
#include <string_view>

#include "common/command_line.h"
#include "common/installation_names.h"
#include "platform/platform.h"
#include "zorvant/configuration_file.h"

namespace zv::zorvant {

inline constexpr std::string_view version_text = " 4.50";

// The key text wait_key_or_abort gives back for A or a.
inline constexpr std::string_view abort_key = "ABORT";

struct ToolState {
    explicit ToolState(Platform& on) : pc(on) {}

    Platform& pc;
    int mouse_buttons = 0;  // 1 to 3, or 0 for no usable mouse
    std::string command_tail;
    std::string start_directory;
    CommandWords words;  // words[0] is word 1
    Configuration config;
    std::string menu_directory{install_directory};
    std::string menu_dir_text{install_dir_name};
    std::string current_drive_letter;
    std::string last_key;
    // While the make command writes an entry: its path, and the backup that
    // the entry it replaces became. A failure then takes both back.
    std::string entry_in_writing;
    std::string entry_backup;
};

// The two endings of a run that the dispatch and the commands share.
// Colour 7 on 0, the cursor shown again for the prompt, exit code 0.
[[noreturn]] void end_run(Platform& pc);
// Clears the screen and starts C:\ZORVANT\ZOR.EXE in the tool's place.
[[noreturn]] void start_menu_program(Platform& pc);
// Starts C:\ZORVANT\ZOR.EXE in the tool's place, screen and directories as
// they are.
[[noreturn]] void hand_over_to_menu(Platform& pc);

}  // namespace zv::zorvant
