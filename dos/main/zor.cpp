// ZOR.EXE: the program's main routine on the real PC.

#include "dos/dos_platform.h"
#include "zor/zor_main.h"

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&zv::zor::zor_main);
}
