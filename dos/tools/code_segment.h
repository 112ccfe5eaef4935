#pragma once
// For the resident test programs, whose interrupt hooks keep their variables
// in the code segment: the running program's code segment and writes there,
// the command tail and the end that stays resident. They use no Platform,
// which would leave its own handlers behind in the resident part.

#include <cstdint>
#include <string>

#include "dos/real_mode.h"

namespace zv::dos_tools {

inline std::uint16_t code_segment() {
    std::uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

inline void poke_code_word(const void* symbol, std::uint16_t value) {
    dos_poke(code_segment(), zv::dos::near(symbol), value & 0xFF);
    dos_poke(code_segment(), zv::dos::near(symbol) + 1u, value >> 8);
}

// The command tail straight from the PSP, without the blanks before it.
inline std::string psp_tail() {
    std::string tail;
    for (std::uint8_t i = 0; i < dos_peek(dos_psp_segment, 0x80); ++i) {
        tail += static_cast<char>(dos_peek(dos_psp_segment, 0x81u + i));
    }
    while (!tail.empty() && tail[0] == ' ') {
        tail.erase(0, 1);
    }
    return tail;
}

// Ends the program and keeps its code and its whole data segment.
inline void stay_resident() {
    std::uint16_t data_segment;
    asm("movw %%ds, %0" : "=r"(data_segment));
    zv::Registers resident;
    resident.ax = 0x3100;
    resident.dx = static_cast<std::uint16_t>(data_segment - dos_psp_segment + 0x1000);
    dos_interrupt(0x21, &resident);
}

}  // namespace zv::dos_tools
