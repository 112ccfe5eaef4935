#pragma once
// Pictures of the 80x25 text screen: a PNG drawn cell by cell with the
// adapter's 8x16 glyphs from a console font (640x400 pixels), or coloured
// HTML text, which needs no font. Both use
// the 16 DOS colours: foreground from bits 0-3 of the attribute, background
// from bits 4-6; a blinking cell (bit 7) is drawn steady. The PNG shows the
// cursor as the adapter does (an underline in the cell's foreground colour);
// the HTML is the text alone.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "pc/machine/machine.h"
#include "pc/picture/screen_font.h"

namespace zv::pc {

struct ScreenCell {
    std::uint8_t character = ' ';  // code page 437
    std::uint8_t attribute = 0x07;
};

struct ScreenPicture {
    std::array<std::array<ScreenCell, 80>, 25> cells;  // [row][column], from 0
    CursorState cursor{.visible = false};              // 1-based, as the machine has it
};

// The screen as video memory holds it now (the mouse pointer's inverted cell
// included), with the cursor.
ScreenPicture screen_picture(Machine& machine);

std::string screenshot_png(const ScreenPicture& picture, const ScreenFont& font);
std::string screenshot_html(const ScreenPicture& picture);

// HTML for a file name ending in ".html" (in any case), a PNG otherwise,
// drawn with the font load_screen_font finds for font_file. Throws
// std::runtime_error naming the file when it cannot be written, or saying
// what is wrong with the font; nothing is written then.
void write_screenshot(const std::filesystem::path& file, const ScreenPicture& picture,
                      const std::optional<std::filesystem::path>& font_file);

}  // namespace zv::pc
