#include "platform/dos_collation.h"

namespace zv {
namespace {

// The weights of 80h to AFh, one character each, as the rule in the header
// says; '\0' marks a byte that weighs its own code.
constexpr char upper_half[] =
    "CUEAAAAC"         // 80h: C cedilla, u diaeresis, e acute, a circumflex ...
    "EEEIIIAA"         // 88h
    "EAAOOOUU"         // 90h: E acute, ae, AE, o circumflex ...
    "YOU$$$$$"         // 98h: y diaeresis, O and U diaeresis, cent, pound ...
    "AIOUNN\0\0"       // A0h: a, i, o, u acute, n and N tilde, the ordinals
    "?\0\0\0\0!\"\"";  // A8h

}  // namespace

std::uint8_t collation_weight(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<std::uint8_t>(byte - 'a' + 'A');
    }
    if (byte >= 0x80 && byte <= 0xAF && upper_half[byte - 0x80] != '\0') {
        return static_cast<std::uint8_t>(upper_half[byte - 0x80]);
    }
    if (byte == 0xE1) {
        return 'S';
    }
    return byte;
}

bool collates_before(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const std::uint8_t wa = collation_weight(static_cast<unsigned char>(a[i]));
        const std::uint8_t wb = collation_weight(static_cast<unsigned char>(b[i]));
        if (wa != wb) {
            return wa < wb;
        }
    }
    return a.size() < b.size();
}

}  // namespace zv
