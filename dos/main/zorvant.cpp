// ZORVANT.EXE: the program's main routine on the real PC.

#include "dos/dos_platform.h"
#include "zorvant/zorvant_main.h"

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&zv::zorvant::zorvant_main);
}
