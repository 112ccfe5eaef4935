#pragma once
// The machine that the options describe: drives with their defaults, clock,
// pacing, mouse and printer.

#include <memory>

#include "app/options.h"
#include "pc/host_files.h"
#include "pc/machine.h"

namespace zv::app {

struct MachineSetup {
    pc::MachineConfig config;
    // Headless: the temporary folder that holds the default C: and printer
    // file; removed at exit.
    std::unique_ptr<pc::TempFolder> scratch;
};

// Throws std::runtime_error when the start drive has no folder.
MachineSetup machine_setup(const Options& options);

// Before the first prompt: the --cd directory, and on a system without
// C:\ZORVANT the line that says how to install. Throws std::runtime_error
// for a --cd directory that does not exist.
void prepare_start(pc::Machine& machine, const Options& options);

}  // namespace zv::app
