// PASSES.EXE: counts the passes of a program's pointer loop per timer tick,
// for the test that the loop waits for the next interrupt between passes
// rather than polling without pause.
//
//   PASSES        stays resident and counts: each int 33h function 8 call (the
//                 pointer loop sets the pointer's rows once a pass) is a pass,
//                 and each timer tick (int 1Ch) in which a pass came is a busy
//                 tick. The counts live in the BIOS's inter-application area
//                 (0040:00F0), where a later program finds them.
//   PASSES FILE   writes "PASSES TICKS" (decimal, CR LF) to FILE: the passes
//                 and the busy ticks counted so far.

#include <string>

#include "dos/dos_platform.h"
#include "dos/real_mode.h"
#include "dos/tools/code_segment.h"
#include "platform/text.h"

// The hooks. Both keep their chain in the code segment and their counts at
// 0040:00F0 (passes, 32 bits), 00F4 (busy ticks) and 00F6 (the passes' low
// word at the last tick), and always go on to the handler they replaced.
asm(R"(
    .text
    .globl passes_mouse, passes_mouse_chain, passes_tick, passes_tick_chain
passes_mouse:
    cmpw $8, %ax
    jne 1f
    pushw %ds
    pushw %ax
    movw $0x40, %ax
    movw %ax, %ds
    addw $1, 0xF0
    adcw $0, 0xF2
    popw %ax
    popw %ds
1:  ljmpw *%cs:passes_mouse_chain
passes_tick:
    pushw %ds
    pushw %ax
    movw $0x40, %ax
    movw %ax, %ds
    movw 0xF0, %ax
    cmpw 0xF6, %ax
    je 2f
    movw %ax, 0xF6
    incw 0xF4
2:  popw %ax
    popw %ds
    ljmpw *%cs:passes_tick_chain
passes_mouse_chain: .word 0, 0
passes_tick_chain: .word 0, 0
)");

extern "C" {
void passes_mouse();
void passes_tick();
extern const std::uint16_t passes_mouse_chain;
extern const std::uint16_t passes_tick_chain;
}

namespace {

constexpr std::uint16_t bios_data = 0x40;
constexpr std::uint16_t counts = 0xF0;

std::uint32_t count_at(std::uint16_t offset, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | dos_peek(bios_data, offset + static_cast<std::uint16_t>(i));
    }
    return value;
}

void write_counts(zv::Platform& pc) {
    std::string file = zv::dos_tools::psp_tail();
    while (!file.empty() && (file.back() == ' ' || file.back() == '\r')) {
        file.pop_back();
    }
    const zv::Platform::FileHandle out = pc.open_output(file);
    pc.write_line(out, zv::decimal(static_cast<long>(count_at(counts, 4))) + " " +
                           zv::decimal(static_cast<long>(count_at(counts + 4, 2))));
    pc.close(out);
}

}  // namespace

int main() {
    std::string tail = zv::dos_tools::psp_tail();
    if (!tail.empty() && tail[0] != '\r') {
        static zv::dos::DosPlatform platform;
        platform.run(&write_counts);
    }
    for (std::uint16_t offset = counts; offset < counts + 8; ++offset) {
        dos_poke(bios_data, offset, 0);
    }
    zv::dos_tools::hook_interrupt(0x33, &passes_mouse, &passes_mouse_chain);
    zv::dos_tools::hook_timer_tick(&passes_tick, &passes_tick_chain);
    zv::dos_tools::stay_resident();
    return 0;
}
