// RESTART: starts itself in its own place 100 times, then writes
// RESTART.TXT: the number of starts and DOS's largest free block (in
// paragraphs) at the first start and at the last, which are equal when the
// in-place start nests nothing.

#include "dos/dos_platform.h"
#include "dos/own_path.h"
#include "dos/real_mode.h"
#include "dos/tools/test_programs.h"
#include "platform/text.h"

namespace {
constexpr long chain_length = 100;

long largest_free_block() {
    zv::Registers asking;
    asking.ax = 0x4800;
    asking.bx = 0xFFFF;
    dos_interrupt(0x21, &asking);
    return asking.bx;
}

void restart(zv::Platform& pc) {
    // The tail carries the count and the first start's free memory.
    const std::string tail = zv::dos_tools::tail_text(pc);
    const std::size_t blank = tail.find(' ');
    const long count = tail.empty() ? 0 : zv::leading_number(tail).whole;
    const long first_free = blank == std::string::npos
                                ? largest_free_block()
                                : zv::leading_number(tail.substr(blank)).whole;
    if (count < chain_length) {
        pc.start_in_place(zv::dos::own_path(),
                          zv::decimal(count + 1) + " " + zv::decimal(first_free));
    }
    const auto file = pc.open_output("RESTART.TXT");
    pc.write_line(file, "starts " + zv::decimal(count));
    pc.write_line(file, "free at the first start " + zv::decimal(first_free));
    pc.write_line(file, "free at the last start " + zv::decimal(largest_free_block()));
    pc.close(file);
}
}  // namespace

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&restart);
}
