#pragma once
// --screen-out, --attrs-out and --screenshot, written when the machine stops.

#include "app/options.h"
#include "pc/machine/machine.h"

namespace zv::app {

// False, with a message on stderr, when a file could not be written.
bool write_output_files(pc::Machine& machine, const Options& options);

}  // namespace zv::app
