// KEYS.EXE: see test_programs.h.

#include "dos/dos_platform.h"
#include "dos/tools/test_programs.h"

int main() {
    static zv::dos::DosPlatform platform;
    // keys_program stops at the first keystroke that the buffer refuses.
    platform.run(&zv::dos_tools::keys_program);
}
