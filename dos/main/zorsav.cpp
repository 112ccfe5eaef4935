// ZORSAV.EXE: the program's main routine on the real PC.

#include "dos/dos_platform.h"
#include "zorsav/zorsav_main.h"

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&zv::zorsav::zorsav_main);
}
