#pragma once
// The adapter's 8x16 characters for PNG screenshots, taken at run time from
// a console font on this system (none is built in): the font that --font
// names, or else the first installed of the usual VGA console fonts.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "pc/picture/psf_font.h"

namespace zv::pc {

// 16 rows from the top, the leftmost pixel in the high bit.
using ScreenGlyph = std::array<std::uint8_t, 16>;
// A glyph for each code page 437 byte.
using ScreenFont = std::array<ScreenGlyph, 256>;

// Each code page 437 byte's glyph in an 8x16 font, found through its Unicode
// table (a font without one is taken to be in code page 437 order). Throws
// PsfFontError for a font of another size.
ScreenFont screen_font(const PsfFont& font);

// The fonts looked for, in order: each file name below each data folder of
// $XDG_DATA_DIRS (else /usr/local/share and /usr/share).
std::vector<std::filesystem::path> system_font_files();

// The font in font_file, or else in the first of system_font_files that
// exists. Throws std::runtime_error saying what to install when there is
// none, or naming the file that is no usable font.
ScreenFont load_screen_font(const std::optional<std::filesystem::path>& font_file);

}  // namespace zv::pc
