// SCRDUMP FILE: writes the screen dump of screen_dump.h to FILE.

#include "dos/dos_platform.h"
#include "dos/process_info.h"
#include "dos/tools/screen_dump.h"

namespace {
void dump(zv::Platform& pc) {
    zv::dos_tools::write_screen_dump(pc, zv::dos::command_tail());
}
}  // namespace

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&dump);
}
