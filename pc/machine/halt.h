#pragma once
// Thrown by a front end (script used up, quit key, timeout) to stop the
// whole machine at the next poll. Caught only by Machine::boot and the
// runners that tests and zorpc call.

#include <string>

namespace zv::pc {

struct MachineHalt {
    std::string reason;  // empty for a normal stop
};

}  // namespace zv::pc
