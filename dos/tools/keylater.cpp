// KEYLATER.EXE (see test_programs.h): a resident hook of the timer tick
// stores the keystroke when its count runs out.

#include "dos/real_mode.h"
#include "dos/tools/code_segment.h"
#include "dos/tools/test_programs.h"

// The timer-tick hook (int 1Ch): counts down, then puts the key at the
// buffer's tail unless the buffer is full, and always goes on to the hook it
// replaced. Its variables live in the code segment, where it finds them with
// no data segment of its own.
asm(R"(
    .text
    .globl keylater_tick, keylater_countdown, keylater_key, keylater_chain
keylater_tick:
    cmpw $0, %cs:keylater_countdown
    je 2f
    decw %cs:keylater_countdown
    jnz 2f
    pushw %ax
    pushw %bx
    pushw %ds
    movw $0x40, %ax
    movw %ax, %ds
    movw 0x1C, %bx
    movw %bx, %ax
    addw $2, %ax
    cmpw 0x82, %ax
    jb 1f
    movw 0x80, %ax
1:  cmpw 0x1A, %ax
    je 3f
    pushw %ax
    movw %cs:keylater_key, %ax
    movw %ax, (%bx)
    popw %ax
    movw %ax, 0x1C
3:  popw %ds
    popw %bx
    popw %ax
2:  ljmpw *%cs:keylater_chain
keylater_countdown: .word 0
keylater_key: .word 0
keylater_chain: .word 0, 0
)");

extern "C" {
void keylater_tick();
extern const std::uint16_t keylater_countdown;
extern const std::uint16_t keylater_key;
extern const std::uint16_t keylater_chain;
}

int main() {
    using zv::dos_tools::poke_code_word;
    const zv::dos_tools::LaterKey later = zv::dos_tools::later_key(zv::dos_tools::psp_tail());

    poke_code_word(&keylater_key, later.key);
    poke_code_word(&keylater_countdown,
                   static_cast<std::uint16_t>(later.ticks < 1 ? 1 : later.ticks));
    zv::dos_tools::hook_timer_tick(&keylater_tick, &keylater_chain);
    zv::dos_tools::stay_resident();
    return 0;
}
