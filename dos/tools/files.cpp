// FILES: runs the file exercise, which leaves C:\LOG.TXT and its files.

#include "dos/dos_platform.h"
#include "dos/tools/files_exercise.h"

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&zv::dos_tools::files_exercise);
}
