// The PNG picture, read back with the PNG library: size, the 16 colours,
// glyphs from the installed console font, blink drawn steady, the cursor.

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <string>
#include <vector>

#include "pc/picture/screenshot.h"
#include "picture_text.h"
#include "test_fonts.h"

namespace zv::pc {
namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::uint32_t pixel(int x, int y) const {
        const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
        return static_cast<std::uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
    }
};

Image decode(const std::string& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
        ADD_FAILURE() << "not a PNG: " << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    Image decoded{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "cannot decode the PNG: " << image.message;
        return {};
    }
    return decoded;
}

// A cell's 8x16 pixels: '#' the foreground, '.' the background, '?' any other.
std::vector<std::string> cell_pixels(const Image& image, int row, int column,
                                     std::uint32_t foreground, std::uint32_t background) {
    std::vector<std::string> lines;
    for (int y = 0; y < 16; ++y) {
        std::string line;
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t colour = image.pixel((column - 1) * 8 + x, (row - 1) * 16 + y);
            line += colour == foreground ? '#' : colour == background ? '.' : '?';
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> solid(char pixel) {
    return std::vector<std::string>(16, std::string(8, pixel));
}

// A glyph of the font as cell_pixels shows it.
std::vector<std::string> glyph_pixels(std::uint8_t byte) {
    std::vector<std::string> lines;
    for (std::uint8_t row : test_fonts::installed_font()[byte]) {
        std::string line;
        for (int x = 0; x < 8; ++x) {
            line += (row & (0x80 >> x)) != 0 ? '#' : '.';
        }
        lines.push_back(line);
    }
    return lines;
}

// Empty rows above a line out to the right edge, from whose left end a
// stroke runs down to the bottom: the box's top left corner.
bool is_top_left_corner(const std::vector<std::string>& lines) {
    std::size_t top = 0;
    while (top < lines.size() && lines[top] == "........") {
        ++top;
    }
    if (top == 0 || top + 1 >= lines.size()) {
        return false;
    }
    const std::size_t left = lines[top].find('#');
    if (lines[top].find('.', left) != std::string::npos || left == 0) {
        return false;
    }
    for (std::size_t row = top + 1; row < lines.size(); ++row) {
        if (lines[row].find('#') != left || lines[row].back() == '#') {
            return false;
        }
    }
    return true;
}

std::string png(const ScreenPicture& picture) {
    return screenshot_png(picture, test_fonts::installed_font());
}

TEST(ScreenshotPng, IsTheWholeScreenAt8x16PixelsACell) {
    const Image image = decode(png(ScreenPicture{}));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 400);
}

TEST(ScreenshotPng, DrawsTheGlyphsOfCodePage437InTheCellsColours) {
    ScreenPicture picture;
    put(picture, 3, 10, "A\xDA", 0x1E);  // yellow on blue
    put(picture, 25, 80, "A", 0x4F);     // the last cell: white on red
    const Image image = decode(png(picture));
    EXPECT_EQ(cell_pixels(image, 3, 10, 0xFFFF55, 0x0000AA), glyph_pixels('A'));
    EXPECT_EQ(cell_pixels(image, 3, 11, 0xFFFF55, 0x0000AA), glyph_pixels(0xDA));
    EXPECT_EQ(cell_pixels(image, 25, 80, 0xFFFFFF, 0xAA0000), glyph_pixels('A'));
    // The font gave the characters: 'A' is not its question mark or a blank,
    // and 0xDA is the corner, not a letter.
    EXPECT_NE(glyph_pixels('A'), glyph_pixels('?'));
    EXPECT_NE(glyph_pixels('A'), solid('.'));
    EXPECT_TRUE(is_top_left_corner(cell_pixels(image, 3, 11, 0xFFFF55, 0x0000AA)));
    EXPECT_FALSE(is_top_left_corner(glyph_pixels(0xBF)));  // the top right corner
    // Neighbours keep the blank screen's grey on black.
    EXPECT_EQ(cell_pixels(image, 3, 9, 0xAAAAAA, 0x000000), solid('.'));
    EXPECT_EQ(cell_pixels(image, 3, 12, 0xAAAAAA, 0x000000), solid('.'));
    EXPECT_EQ(cell_pixels(image, 2, 10, 0xAAAAAA, 0x000000), solid('.'));
}

TEST(ScreenshotPng, UsesTheSixteenDosColoursForForegroundAndBackground) {
    constexpr std::array<std::uint32_t, 16> colours = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    ScreenPicture picture;
    for (int colour = 0; colour < 16; ++colour) {
        put(picture, 1, colour + 1, "\xDB", static_cast<std::uint8_t>(colour));  // full block
        if (colour < 8) {
            put(picture, 2, colour + 1, " ", static_cast<std::uint8_t>(colour << 4 | 0x0F));
        }
    }
    const Image image = decode(png(picture));
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(cell_pixels(image, 1, colour + 1, colours[colour], 0x000000), solid('#'))
            << "foreground " << colour;
        if (colour < 8) {
            EXPECT_EQ(cell_pixels(image, 2, colour + 1, 0xFFFFFF, colours[colour]), solid('.'))
                << "background " << colour;
        }
    }
}

TEST(ScreenshotPng, DrawsBlinkingCellsSteadyWithTheirDarkBackground) {
    ScreenPicture picture;
    put(picture, 5, 1, "A", 0x9C);  // blinking light red on blue
    put(picture, 5, 2, "A", 0xF0);  // blinking black on grey
    const Image image = decode(png(picture));
    EXPECT_EQ(cell_pixels(image, 5, 1, 0xFF5555, 0x0000AA), glyph_pixels('A'));
    EXPECT_EQ(cell_pixels(image, 5, 2, 0x000000, 0xAAAAAA), glyph_pixels('A'));
}

TEST(ScreenshotPng, DrawsAVisibleCursorAsAnUnderlineInTheForegroundColour) {
    ScreenPicture picture;
    put(picture, 7, 5, " ", 0x1A);  // light green on blue
    picture.cursor = {.row = 7, .column = 5, .visible = true};
    std::vector<std::string> underline = solid('.');
    underline[13] = underline[14] = "########";

    EXPECT_EQ(cell_pixels(decode(png(picture)), 7, 5, 0x55FF55, 0x0000AA), underline);

    picture.cursor.visible = false;
    const std::string without_cursor = png(picture);
    EXPECT_EQ(cell_pixels(decode(without_cursor), 7, 5, 0x55FF55, 0x0000AA), solid('.'));

    for (const CursorState off_screen : {CursorState{0, 5, true}, CursorState{26, 5, true},
                                         CursorState{7, 0, true}, CursorState{7, 81, true}}) {
        picture.cursor = off_screen;
        EXPECT_EQ(png(picture), without_cursor) << off_screen.row << "," << off_screen.column;
    }
}

}  // namespace
}  // namespace zv::pc
