/*
 * Copies an ASCIIZ text out of far memory byte by byte; capacity bounds the walk when no NUL
 * comes.
 */
#include "common/dos_call.h"

namespace zv {

std::string far_text(Platform& platform, FarAddress address, std::uint16_t capacity) {
    std::string text;
    for (std::uint16_t i = 0; i < capacity; ++i) {
        const std::uint8_t byte = platform.peek(address.plus(i));
        if (byte == 0) {
            break;
        }
        text += static_cast<char>(byte);
    }
    return text;
}

}  // namespace zv
