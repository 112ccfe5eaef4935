#pragma once
// The names of the installation, shared by the three programs. Every file of
// the system lives in C:\ZORVANT, whatever ZOR.CFG's lines 1 and 2 say.

#include <string_view>

namespace zv {

// Drive and directory, as ZOR.CFG's first two lines hold them by default.
inline constexpr std::string_view install_drive_letter = "C";
inline constexpr int install_drive_number = 3;  // 1 = A, for select_drive
inline constexpr std::string_view install_dir_name = "ZORVANT";
inline constexpr std::string_view install_directory = "C:\\ZORVANT";
inline constexpr std::string_view install_directory_from_root = "\\ZORVANT";
inline constexpr std::string_view game_menu_word = "GAMES";
inline constexpr std::string_view game_directory = "C:\\ZORVANT\\GAMES";

// ZOR.CFG, and the scratch file its safe write goes through.
inline constexpr std::string_view configuration_path = "C:\\ZORVANT\\ZOR.CFG";
inline constexpr std::string_view configuration_scratch_path = "C:\\ZORVANT\\ZOR.$$$";
inline constexpr std::string_view install_marker_path = "C:\\ZORVANT\\ZORINSTL.DAT";
inline constexpr std::string_view error_log_path = "C:\\ZORVANT\\ZOR.ERR";
inline constexpr std::string_view saver_messages_name = "ZORSAVER.DAT";

// The programs and the batch files that start them.
inline constexpr std::string_view tool_program_file = "ZORVANT.EXE";
inline constexpr std::string_view menu_program_file = "ZOR.EXE";
inline constexpr std::string_view saver_program_file = "ZORSAV.EXE";
inline constexpr std::string_view menu_program_name = "ZOR";
inline constexpr std::string_view menu_program_path = "C:\\ZORVANT\\ZOR.EXE";
inline constexpr std::string_view tool_program_path = "C:\\ZORVANT\\ZORVANT.EXE";
inline constexpr std::string_view saver_program_path = "C:\\ZORVANT\\ZORSAV.EXE";
inline constexpr std::string_view tool_batch_path = "C:\\ZORVANT\\ZORVANT.BAT";
inline constexpr std::string_view go_batch_path = "C:\\ZORVANT\\GO.BAT";
inline constexpr std::string_view games_batch_path = "C:\\ZORVANT\\GAMES.BAT";
inline constexpr std::string_view game_go_batch_path = "C:\\ZORVANT\\GAMES\\GO.BAT";

}  // namespace zv
