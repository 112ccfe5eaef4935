/*
 * Decodes one character from the front of a view: the lead byte sets the length, and the view
 * moves on only after every following byte has passed.
 */
#include "pc/text/utf8.h"

#include <cstdint>

namespace zv::pc {

std::optional<char32_t> take_utf8_character(std::string_view& bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || bytes.size() < length) {
        return std::nullopt;
    }
    // For C3h A9h the length is 2: the lead keeps C3h & 1Fh = 3, and 3 << 6 | 29h gives E9h, é.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character = character << 6 | (next & 0x3F);
    }
    bytes.remove_prefix(length);
    return character;
}

}  // namespace zv::pc
