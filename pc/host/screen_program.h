#pragma once
// A host program on the PC's screen: it runs on a pseudo-terminal whose
// output a terminal emulator draws into video memory (ScreenTerminal), while
// the machine's front end keeps its turns: it draws the screen as it
// changes and delivers keys and the mouse, which go on to the program: the
// BIOS buffer's keys, and what the front end hands past the buffer (a paste
// at the terminal's speed). Input waits while the program is busy, and what
// it has not read when it ends goes back to the BIOS buffer for the command
// interpreter, as type-ahead does on DOS.

#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine/program_runners.h"

namespace zv::pc {

class Machine;

// What runs is the file program_file holds in the folder working_folder
// holds (descriptors, as the drive resolved them); below 0, the paths are
// opened instead.
HostRun run_on_screen(Machine& machine, const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_directory, int program_file = -1,
                      int working_folder = -1);

}  // namespace zv::pc
