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

// Stores a far pointer (offset in BX, segment in ES, as int 21h gives
// vectors) at the symbol.
inline void poke_code_far(const std::uint16_t* symbol, const zv::Registers& pointer) {
    poke_code_word(symbol, pointer.bx);
    poke_code_word(reinterpret_cast<const std::uint8_t*>(symbol) + 2, pointer.es);
}

// Puts the hook in the place of interrupt `number`, the handler it replaces
// stored at chain for it to go on to.
inline void hook_interrupt(std::uint8_t number, void (*hook)(), const std::uint16_t* chain) {
    zv::Registers old;
    old.ax = static_cast<std::uint16_t>(0x3500 | number);
    dos_interrupt(0x21, &old);
    poke_code_far(chain, old);
    zv::Registers set;
    set.ax = static_cast<std::uint16_t>(0x2500 | number);
    set.dx = zv::dos::near(reinterpret_cast<const void*>(hook));
    set.ds = code_segment();
    dos_interrupt(0x21, &set);
}

// The timer tick's place (int 1Ch).
inline void hook_timer_tick(void (*hook)(), const std::uint16_t* chain) {
    hook_interrupt(0x1C, hook, chain);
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

// Ends the program and keeps its PSP and code segment, where the hooks keep
// all they need; the data segment, which starts where the code ends, goes.
inline void stay_resident() {
    std::uint16_t data_segment;
    asm("movw %%ds, %0" : "=r"(data_segment));
    zv::Registers resident;
    resident.ax = 0x3100;
    resident.dx = static_cast<std::uint16_t>(data_segment - dos_psp_segment);
    dos_interrupt(0x21, &resident);
}

}  // namespace zv::dos_tools
