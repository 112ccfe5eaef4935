// DRAWS: the first three random fractions after a reseed from each of a few
// seeds, so that a test can hold the real PC's sequences to their values.
// Writes DRAWS.TXT: a line per seed, the seed in hundredths and the
// fractions as 16 hexadecimal digits.

#include <cstdint>
#include <string>

#include "dos/dos_platform.h"
#include "dos/tools/console_exercise.h"
#include "platform/text.h"

namespace {
std::string hex_digits(std::uint64_t value) {
    std::string digits;
    for (int shift = 56; shift >= 0; shift -= 8) {
        digits += zv::dos_tools::two_hex(static_cast<unsigned>(value >> shift));
    }
    return digits;
}

void draws(zv::Platform& pc) {
    const auto file = pc.open_output("DRAWS.TXT");
    for (const std::int32_t seed : {0, 1250, 3240000, 8639999, -150}) {
        pc.reseed(seed);
        std::string line = zv::decimal(seed);
        for (int draw = 0; draw < 3; ++draw) {
            line += " " + hex_digits(pc.random());
        }
        pc.write_line(file, line);
    }
    pc.close(file);
}
}  // namespace

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&draws);
}
