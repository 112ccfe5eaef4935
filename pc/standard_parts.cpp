#include "pc/standard_parts.h"

#include "pc/host/program.h"
#include "pc/shell/interpreter.h"

namespace zv::pc {

MachineConfig with_standard_parts(MachineConfig config) {
    if (config.shell == nullptr) {
        config.shell = &command_shell();
    }
    if (config.host_programs == nullptr) {
        config.host_programs = &host_programs();
    }
    return config;
}

}  // namespace zv::pc
