// CONSOLE FILE: runs the console exercise, then writes the screen dump to FILE.

#include "dos/dos_platform.h"
#include "dos/tools/console_exercise.h"
#include "dos/tools/screen_dump.h"
#include "dos/tools/test_programs.h"

namespace {
void exercise(zv::Platform& pc) {
    const std::string dump_file = zv::dos_tools::tail_text(pc);
    zv::dos_tools::console_exercise(pc);
    zv::dos_tools::write_screen_dump(pc, dump_file);
}
}  // namespace

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&exercise);
}
