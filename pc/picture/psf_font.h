#pragma once
// Console fonts in the PC screen font formats, version 1 and 2, plain or
// gzip-compressed: the glyph bitmaps, and the Unicode table that says which
// characters each glyph draws.

#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv::pc {

struct PsfFont {
    int width = 0;   // pixels
    int height = 0;  // pixel rows
    // Each glyph: its rows from the top, (width + 7) / 8 bytes a row, the
    // leftmost pixel in the high bit of the first byte.
    std::vector<std::string> glyphs;
    // From the Unicode table: each character's first glyph. Characters only
    // reached by sequences (a letter and a combining mark) are left out.
    // Empty when the font has no table.
    std::map<char32_t, std::size_t> glyph_of;
};

struct PsfFontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws PsfFontError saying what is wrong with bytes that are no such font.
PsfFont parse_psf_font(std::string_view bytes);
// The font in a file; the error names the file.
PsfFont read_psf_font(const std::filesystem::path& file);

}  // namespace zv::pc
