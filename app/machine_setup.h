#pragma once
// The machine that the options describe: drives with their defaults, clock,
// pacing, mouse, printer and DOSBox.

#include <memory>
#include <stdexcept>

#include "app/options.h"
#include "pc/machine/machine.h"
#include "pc/runtime/scratch_folder.h"

namespace zv::app {

// A start that the options make impossible (a bad option, reported as one).
struct StartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MachineSetup {
    pc::MachineConfig config;
    // Headless: the folder that holds the default C: and printer file.
    std::unique_ptr<pc::ScratchFolder> scratch;
};

// Throws StartError when the start drive has no folder.
MachineSetup machine_setup(const Options& options);

// Before the first prompt: the --cd directory, and on a system without
// C:\ZORVANT the line that says how to install (on a terminal, with the
// host keys and the window's size). Throws StartError for a
// --cd directory that does not exist.
void prepare_start(pc::Machine& machine, const Options& options);

}  // namespace zv::app
