#pragma once
// Code page 437, the PC's character set, as Unicode: what a byte of video
// memory looks like on screen. Bytes 0-31 and 127 are their glyphs (smileys,
// arrows, the house), not control characters, as the adapter draws them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv::pc {

// The UTF-8 text of one code page 437 byte.
std::string_view cp437_glyph(std::uint8_t byte);
// Bytes of code page 437 as UTF-8, one glyph per byte.
std::string cp437_to_utf8(std::string_view bytes);
// UTF-8 text as bytes of code page 437, each character the byte of its
// glyph (ASCII as itself); nothing when the text is no UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> utf8_to_cp437(std::string_view text);
// The capital of a letter in code page 437's case table: a-z, and the
// small letters whose capitals the code page holds (ü é ä å ç æ ö ñ);
// every other byte stays as it is.
std::uint8_t cp437_upper(std::uint8_t byte);
// The byte whose glyph is this character; nothing when code page 437 has
// none. The blank is 20h, not 00h.
std::optional<std::uint8_t> cp437_byte(char32_t character);
// The byte a typed character gives: ASCII as itself, any other character the
// byte from 80h up that shows it; nothing for a character the code page
// lacks. The glyphs of 01h-1Fh and 7Fh are no keys: those bytes are controls.
std::optional<std::uint8_t> cp437_key(char32_t character);

}  // namespace zv::pc
