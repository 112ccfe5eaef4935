#pragma once
// Host executables on a virtual drive: an ELF file, or a "#!" script, with
// its owner's run bit. They run as child processes with an argv array, never
// through a host shell.

#include <filesystem>
#include <string>
#include <vector>

namespace zv::pc {

bool is_host_executable(const std::filesystem::path& file);

struct HostRun {
    bool started = false;
    int exit_code = 0;
    std::string output;  // stdout and stderr, when captured
    std::string error;   // why it could not start
};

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

}  // namespace zv::pc
