#pragma once
// The parts a whole emulated PC has beside its machine: the command
// interpreter and the runners of host and real DOS programs.

#include "pc/machine/machine.h"

namespace zv::pc {

// The configuration with the standard shell and host programs filled in
// where it names none of its own.
MachineConfig with_standard_parts(MachineConfig config);

}  // namespace zv::pc
