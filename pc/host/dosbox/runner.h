#pragma once
// Real DOS programs run in DOSBox: found on PATH (or where the machine's
// configuration says), given a display (an X or Wayland one, or whatever
// SDL_VIDEODRIVER names: "dummy" runs it unseen), started with a generated
// configuration on the machine's drives, with the terminal stepped aside
// while it runs. DOSBox runs as a child process with an argv array, never
// through a host shell.

#include <filesystem>
#include <string>
#include <vector>

#include "pc/drives/file_system.h"
#include "pc/machine/front_end.h"
#include "pc/machine/program_runners.h"

namespace zv::pc {

// Runs the program at an absolute DOS path (name: its DOS name, for the
// messages) with its command line's words, in the current drive and
// directory of files. terminal: the front end to step aside while DOSBox
// runs, or null.
DosProgramRun run_in_dosbox(const DosFileSystem& files, const std::string& dos_path,
                            const std::string& name, const std::vector<std::string>& words,
                            const DosboxSetup& setup, FrontEnd* terminal);

}  // namespace zv::pc
