// SCRSNAP.EXE FILE: stays resident and, every other timer tick, writes a
// snapshot of the running program's screen to FILE, for the window tests that
// read the screen from the host while a program runs:
//
//   4000 bytes  the 80 x 25 cells, character and attribute, from B800:0000
//               or, on a monochrome adapter (the equipment word says), B000:0000
//   2 bytes     the cursor's row and column (from 1), as screen_dump.h has them
//   6 bytes     int 33h function 3: buttons, x and y in pixels (little-endian)
//   2 bytes     the number of this snapshot, counting from 1
//
// Each snapshot is written to FILE with its last character made "$" and then
// renamed to FILE, so that the host only ever sees a whole one. A tick that
// finds DOS busy (its InDOS flag set) or a snapshot still being written
// leaves it to the next.

#include <string>
#include <string_view>

#include "dos/real_mode.h"
#include "dos/tools/code_segment.h"

// The timer-tick hook (int 1Ch). It runs on a stack of its own, as the
// interrupted program's may be short, and keeps its variables and the
// snapshot in the code segment, where it finds them without a data segment.
asm(R"(
    .text
    .globl scrsnap_tick, scrsnap_chain, scrsnap_indos, scrsnap_name, scrsnap_temp
scrsnap_tick:
    decw %cs:scrsnap_countdown
    jnz 9f
    movw $2, %cs:scrsnap_countdown
    cmpb $0, %cs:scrsnap_busy
    jne 9f
    pushw %ds
    pushw %bx
    ldsw %cs:scrsnap_indos, %bx
    cmpb $0, (%bx)
    popw %bx
    popw %ds
    jne 9f
    movb $1, %cs:scrsnap_busy
    movw %ss, %cs:scrsnap_saved_ss
    movw %sp, %cs:scrsnap_saved_sp
    pushw %cs
    popw %ss
    movw $scrsnap_stack_top, %sp
    pushaw
    pushw %ds
    pushw %es
    cld
    pushw %cs
    popw %es
    movw $0x40, %ax
    movw %ax, %ds
    movb 0x10, %al
    andb $0x30, %al
    cmpb $0x30, %al
    movw $0xB800, %ax
    jne 7f
    movw $0xB000, %ax
7:  movw %ax, %ds
    xorw %si, %si
    movw $scrsnap_buffer, %di
    movw $2000, %cx
    rep movsw
    movw $0x40, %ax
    movw %ax, %ds
    movb 0x51, %al
    incb %al
    stosb
    movb 0x50, %al
    incb %al
    stosb
    movw $3, %ax
    int $0x33
    movw %bx, %ax
    stosw
    movw %cx, %ax
    stosw
    movw %dx, %ax
    stosw
    incw %cs:scrsnap_count
    movw %cs:scrsnap_count, %ax
    stosw
    pushw %cs
    popw %ds
    movb $0x3C, %ah
    xorw %cx, %cx
    movw $scrsnap_temp, %dx
    int $0x21
    jc 8f
    movw %ax, %bx
    movb $0x40, %ah
    movw $4010, %cx
    movw $scrsnap_buffer, %dx
    int $0x21
    movb $0x3E, %ah
    int $0x21
    movb $0x41, %ah
    movw $scrsnap_name, %dx
    int $0x21
    movb $0x56, %ah
    movw $scrsnap_temp, %dx
    movw $scrsnap_name, %di
    int $0x21
8:  popw %es
    popw %ds
    popaw
    movw %cs:scrsnap_saved_ss, %ss
    movw %cs:scrsnap_saved_sp, %sp
    movb $0, %cs:scrsnap_busy
9:  ljmpw *%cs:scrsnap_chain
scrsnap_countdown: .word 2
scrsnap_busy: .byte 0
scrsnap_count: .word 0
scrsnap_chain: .word 0, 0
scrsnap_indos: .word 0, 0
scrsnap_saved_ss: .word 0
scrsnap_saved_sp: .word 0
scrsnap_name: .space 64
scrsnap_temp: .space 64
scrsnap_buffer: .space 4010
    .balign 2
    .space 256
scrsnap_stack_top:
)");

extern "C" {
void scrsnap_tick();
extern const std::uint16_t scrsnap_chain;
extern const std::uint16_t scrsnap_indos;
extern const char scrsnap_name;
extern const char scrsnap_temp;
}

namespace {
void poke_code_name(const char* symbol, std::string_view name) {
    const std::uint16_t segment = zv::dos_tools::code_segment();
    for (std::size_t i = 0; i < name.size(); ++i) {
        dos_poke(segment, zv::dos::near(symbol + i), static_cast<std::uint8_t>(name[i]));
    }
    dos_poke(segment, zv::dos::near(symbol + name.size()), 0);
}

}  // namespace

int main() {
    std::string file = zv::dos_tools::psp_tail();
    while (!file.empty() && (file.back() == ' ' || file.back() == '\r')) {
        file.pop_back();
    }
    if (file.empty() || file.size() > 63) {
        return 1;
    }
    poke_code_name(&scrsnap_name, file);
    file.back() = '$';
    poke_code_name(&scrsnap_temp, file);

    zv::Registers indos;
    indos.ax = 0x3400;
    dos_interrupt(0x21, &indos);
    zv::dos_tools::poke_code_far(&scrsnap_indos, indos);
    zv::dos_tools::hook_timer_tick(&scrsnap_tick, &scrsnap_chain);
    zv::dos_tools::stay_resident();
    return 0;
}
