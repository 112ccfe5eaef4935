#pragma once
// The installed systems the benchmarks run on: a menu directory with a
// given number of .BAT entries, and an entry that starts a host program
// which exits at once.

#include <string>
#include <string_view>

#include "support/test_pc.h"

namespace zv::bench {

inline constexpr const char* cfg_keyboard = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
inline constexpr const char* cfg_mouse = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n";
inline constexpr const char* cfg_mouse_silent = "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n1\r\n";
// The entry that the cycle clicks; its batch file starts QUIT.EXE, a copy of
// the host's `true`.
inline constexpr std::string_view quick_entry = "QUIT";

// The installed system with `bat_files` .BAT files in C:\ZORVANT in all
// (GAMES, GO, ZORVANT and numbered entries A0000, A0001, ...). With
// quick_host_entry one of them is QUIT, written as the entry tool writes an
// entry, for C:\TOOLS\QUIT.EXE.
void install_menu(test::TestPc& pc, std::string_view cfg, int bat_files,
                  bool quick_host_entry = false);

// The 1-based row and column of the first cell that shows `name`; throws
// std::runtime_error when the screen has none.
std::pair<int, int> cell_of_entry(pc::Machine& machine, std::string_view name);

}  // namespace zv::bench
