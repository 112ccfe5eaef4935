/*
 * Writes a message and a line end straight to standard error through int 21h, then ends the
 * program with exit code 1. It needs no DosPlatform object and allocates nothing itself.
 */
#include "dos/fatal.h"

#include <cstring>
#include <initializer_list>

#include "dos/real_mode.h"

namespace zv::dos {

void fatal(const char* message) {
    static const char line_end[] = "\r\n";
    for (const char* text : {message, line_end}) {
        Registers registers;
        registers.ax = 0x4000;
        registers.bx = 2;  // standard error: the console even when output is redirected
        registers.cx = static_cast<std::uint16_t>(std::strlen(text));
        registers.dx = near(text);
        registers.ds = data_segment();
        dos_call(registers);
    }
    Registers end;
    end.ax = 0x4C01;
    dos_call(end);
    __builtin_unreachable();
}

}  // namespace zv::dos
