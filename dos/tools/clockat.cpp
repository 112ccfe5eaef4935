// CLOCKAT.EXE (see test_programs.h): sets the date through DOS, and a
// resident hook of the timer tick puts the tick count back at the held value
// after every tick.

#include "dos/real_mode.h"
#include "dos/tools/code_segment.h"
#include "dos/tools/test_programs.h"

// The timer-tick hook (int 1Ch), run right after the BIOS counted the tick:
// the count goes back to the held value, and on to the hook it replaced.
// Its variables live in the code segment, where it finds them with no data
// segment of its own.
asm(R"(
    .text
    .globl clockat_tick, clockat_low, clockat_high, clockat_chain
clockat_tick:
    pushw %ax
    pushw %ds
    movw $0x40, %ax
    movw %ax, %ds
    movw %cs:clockat_low, %ax
    movw %ax, 0x6C
    movw %cs:clockat_high, %ax
    movw %ax, 0x6E
    popw %ds
    popw %ax
    ljmpw *%cs:clockat_chain
clockat_low: .word 0
clockat_high: .word 0
clockat_chain: .word 0, 0
)");

extern "C" {
void clockat_tick();
extern const std::uint16_t clockat_low;
extern const std::uint16_t clockat_high;
extern const std::uint16_t clockat_chain;
}

int main() {
    using zv::dos_tools::poke_code_word;
    const zv::dos_tools::HeldClock held = zv::dos_tools::held_clock(zv::dos_tools::psp_tail());

    zv::Registers date;
    date.ax = 0x2B00;
    date.cx = static_cast<std::uint16_t>(held.year);
    date.dx = static_cast<std::uint16_t>(held.month << 8 | held.day);
    dos_interrupt(0x21, &date);

    poke_code_word(&clockat_low, static_cast<std::uint16_t>(held.ticks));
    poke_code_word(&clockat_high, static_cast<std::uint16_t>(held.ticks >> 16));
    asm volatile("cli");
    for (unsigned i = 0; i < 4; ++i) {
        dos_poke(0x40, 0x6C + i, static_cast<std::uint8_t>(held.ticks >> (8 * i)));
    }
    asm volatile("sti");
    zv::dos_tools::hook_timer_tick(&clockat_tick, &clockat_chain);
    zv::dos_tools::stay_resident();
    return 0;
}
