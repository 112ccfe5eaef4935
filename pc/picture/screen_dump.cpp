/*
 * Writes the machine's 25 rows, numbered from 1, as text with one line a row: the characters
 * turned into UTF-8, or the attribute bytes in hex.
 */
#include "pc/picture/screen_dump.h"

#include "pc/machine/machine.h"
#include "pc/text/code_page_437.h"

namespace zv::pc {

namespace {
constexpr int rows = 25;
}

std::string screen_text(Machine& machine) {
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        text += cp437_to_utf8(machine.row_text(row));
        text += '\n';
    }
    return text;
}

std::string screen_attributes(Machine& machine) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        for (char byte : machine.row_attributes(row)) {
            // A negative char would index outside digits; as unsigned, 0x1F gives "1F".
            const auto value = static_cast<std::uint8_t>(byte);
            text += digits[value >> 4];
            text += digits[value & 0x0F];
        }
        text += '\n';
    }
    return text;
}

}  // namespace zv::pc
