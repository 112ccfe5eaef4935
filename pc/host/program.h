#pragma once
// Host executables on a virtual drive: an ELF file, or a "#!" script, with
// its owner's run bit. They run as child processes with an argv array, never
// through a host shell.

#include <filesystem>
#include <string>
#include <vector>

#include "pc/drives/unique_fd.h"
#include "pc/machine/program_runners.h"

namespace zv::pc {

// file: a descriptor of it (O_PATH will do), or its path.
bool is_host_executable(int file);
// The descriptor a start gives (0 or more), else its path opened here with
// O_PATH and flags (into opened); below 0 when it cannot be opened.
int descriptor_of(int given, const std::filesystem::path& path, int flags, UniqueFd& opened);
bool is_host_executable(const std::filesystem::path& file);

// Runs the program until it has ended (see HostStart). A redirected input
// is the file itself (a DOS file, or the pipe file DOS passes a pipe on
// through), read from its start; redirected output and what it shows
// headless reach their sinks as they come, block by block, until the
// program has ended and its pipes hold nothing more: what it leaves
// running cannot hold the run up.
HostRun run_host_program(const HostStart& start);

// A host program run headless for zorpc's own use (DOSBox, tools in tests):
// everything it wrote, its output and error output in the order written.
// inherited: descriptors it keeps open (see HostStart).
struct CapturedRun {
    HostRun run;
    std::string output;
};
CapturedRun capture_host_program(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::filesystem::path& working_directory,
                                 const std::vector<int>& inherited = {});

// Host executables and real DOS programs (through DOSBox) for the machine.
HostPrograms& host_programs();

}  // namespace zv::pc
