#include "pc/text/code_page_437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/text/utf8.h"

namespace zv::pc {

namespace {

// clang-format off
constexpr std::array<std::string_view, 256> glyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",  // 00
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",  // 10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",  // 20
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",  // 30
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",  // 40
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",  // 50
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",  // 60
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",  // 70
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  // 80
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  // 90
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  // A0
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  // B0
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  // C0
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  // D0
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  // E0
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " ",  // F0
};
// clang-format on

// (character, byte) for every glyph, in the order of the characters.
using GlyphBytes = std::array<std::pair<char32_t, std::uint8_t>, 256>;

GlyphBytes glyph_bytes() {
    GlyphBytes table{};
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
        std::string_view glyph = glyphs[byte];
        table[byte] = {take_utf8_character(glyph).value_or(U' '), static_cast<std::uint8_t>(byte)};
    }
    // 00h shows as the blank too; the blank's byte is 20h.
    table[0].second = ' ';
    std::ranges::sort(table);
    return table;
}

}  // namespace

std::string_view cp437_glyph(std::uint8_t byte) {
    return glyphs[byte];
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (char byte : bytes) {
        text += glyphs[static_cast<std::uint8_t>(byte)];
    }
    return text;
}

std::optional<std::uint8_t> cp437_byte(char32_t character) {
    static const GlyphBytes table = glyph_bytes();
    const auto found =
        std::ranges::lower_bound(table, character, {}, &GlyphBytes::value_type::first);
    if (found == table.end() || found->first != character) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> utf8_to_cp437(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const std::optional<char32_t> character = take_utf8_character(text);
        const std::optional<std::uint8_t> byte = !character ? std::nullopt
                                                 : *character < 0x80
                                                     ? std::optional<std::uint8_t>(*character)
                                                     : cp437_byte(*character);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::uint8_t cp437_upper(std::uint8_t byte) {
    static constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 8> accented = {{
        {0x81, 0x9A},  // ü Ü
        {0x82, 0x90},  // é É
        {0x84, 0x8E},  // ä Ä
        {0x86, 0x8F},  // å Å
        {0x87, 0x80},  // ç Ç
        {0x91, 0x92},  // æ Æ
        {0x94, 0x99},  // ö Ö
        {0xA4, 0xA5},  // ñ Ñ
    }};
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<std::uint8_t>(byte - 'a' + 'A');
    }
    for (const auto& [small, capital] : accented) {
        if (byte == small) {
            return capital;
        }
    }
    return byte;
}

std::optional<std::uint8_t> cp437_key(char32_t character) {
    if (character < 0x80) {
        return static_cast<std::uint8_t>(character);
    }
    // The glyphs of 01h-1Fh and 7Fh are no keys.
    const std::optional<std::uint8_t> byte = cp437_byte(character);
    return byte && *byte >= 0x80 ? byte : std::nullopt;
}

}  // namespace zv::pc
