#pragma once
// Host executables on a virtual drive: an ELF file, or a "#!" script, with
// its owner's run bit. They run as child processes with an argv array, never
// through a host shell.

#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine/program_runners.h"

namespace zv::pc {

bool is_host_executable(const std::filesystem::path& file);

// Runs program with arguments (argv[1..]) in working_directory. With
// capture_output the child's input is empty, its output is returned, and it
// runs in a process group of its own; otherwise it inherits the real
// terminal.
HostRun run_host_program(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_directory, bool capture_output);

// Kills the captured host program running now, with its process group, if
// any (a watchdog's last resort; callable from any thread).
void kill_running_host_program();

// Host executables and real DOS programs (through DOSBox) for the machine.
HostPrograms& host_programs();

}  // namespace zv::pc
