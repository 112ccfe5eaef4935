#pragma once
// The routines in assembly that reach what compiled code cannot: software
// interrupts, far memory, far jumps and the trap's non-local jump; and the
// places that the start-up code and the linker script fix.

#include <cstdint>

#include "platform/registers.h"

// Assembly routines take their arguments on the stack, whatever the
// compiler passes in registers elsewhere.
#define ZV_STACK_ARGUMENTS __attribute__((regparm(0)))

extern "C" {
ZV_STACK_ARGUMENTS void dos_interrupt(std::uint32_t number, zv::Registers* registers);
ZV_STACK_ARGUMENTS std::uint8_t dos_peek(std::uint32_t segment, std::uint32_t offset);
ZV_STACK_ARGUMENTS void dos_poke(std::uint32_t segment, std::uint32_t offset, std::uint32_t value);
[[noreturn]] ZV_STACK_ARGUMENTS void dos_far_jump(std::uint32_t segment, std::uint32_t offset);

ZV_STACK_ARGUMENTS int dos_trap_save(std::uint32_t* place);
[[noreturn]] ZV_STACK_ARGUMENTS void dos_trap_jump(std::uint32_t* place);

// The program segment prefix, set by the start-up code.
extern std::uint16_t dos_psp_segment;
// The loader copied to the top of memory by an in-place start.
extern const std::uint8_t dos_in_place_loader[];
extern const std::uint8_t dos_in_place_loader_end[];

// Linker script places (their addresses are what counts).
extern std::uint8_t __writable_start[];
extern std::uint8_t __bss_end[];
extern std::uint8_t __heap_start[];
extern std::uint8_t __heap_end[];
extern std::uint8_t __stack_top[];
}

namespace zv::dos {

// The data segment, which is also SS.
inline std::uint16_t data_segment() {
    std::uint16_t segment;
    asm("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// The 16-bit offset of a pointer (into the data segment, or of a routine
// into the code segment), as DOS takes it in DX, SI and the like.
inline std::uint16_t near(const void* pointer) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uint32_t>(pointer));
}

// The current stack pointer, for scanning the live stack.
inline std::uint32_t stack_pointer() {
    std::uint32_t pointer;
    asm volatile("movl %%esp, %0" : "=r"(pointer));
    return pointer;
}

// int 21h with the given registers, giving them back changed.
inline Registers dos_call(Registers registers) {
    dos_interrupt(0x21, &registers);
    return registers;
}

// A software interrupt (BIOS or DOS), with DS = ES = the data segment.
Registers software_interrupt(std::uint8_t number, std::uint16_t ax, std::uint16_t bx = 0,
                             std::uint16_t cx = 0, std::uint16_t dx = 0, std::uint16_t di = 0);

}  // namespace zv::dos
