#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "pc/devices/dos_palette.h"
#include "pc/picture/screenshot.h"

namespace zv::pc {

namespace {

constexpr int cell_width = 8;
constexpr int cell_height = 16;
constexpr int columns = 80;
constexpr int rows = 25;
constexpr int width = columns * cell_width;
constexpr int height = rows * cell_height;
// The adapter's underline cursor in its 16-line cells.
constexpr int cursor_first_line = 13;
constexpr int cursor_last_line = 14;

using Pixels = std::vector<std::uint8_t>;  // one palette index a pixel, row by row

// The first pixel of a pixel line of a cell (row, column and line from 0).
std::uint8_t* cell_line(Pixels& pixels, int row, int column, int line) {
    return &pixels[static_cast<std::size_t>((row * cell_height + line) * width +
                                            column * cell_width)];
}

void draw_cell(Pixels& pixels, int row, int column, const ScreenCell& cell,
               const ScreenFont& font) {
    const std::uint8_t foreground = cell.attribute & 0x0F;
    const std::uint8_t background = (cell.attribute >> 4) & 0x07;
    const ScreenGlyph& glyph = font[cell.character];
    for (int line = 0; line < cell_height; ++line) {
        std::uint8_t* out = cell_line(pixels, row, column, line);
        for (int x = 0; x < cell_width; ++x) {
            out[x] = (glyph[line] & (0x80 >> x)) != 0 ? foreground : background;
        }
    }
}

void draw_cursor(Pixels& pixels, const ScreenPicture& picture) {
    const CursorState& cursor = picture.cursor;
    if (!cursor.visible || cursor.row < 1 || cursor.row > rows || cursor.column < 1 ||
        cursor.column > columns) {
        return;
    }
    const ScreenCell& cell = picture.cells[cursor.row - 1][cursor.column - 1];
    for (int line = cursor_first_line; line <= cursor_last_line; ++line) {
        std::uint8_t* out = cell_line(pixels, cursor.row - 1, cursor.column - 1, line);
        std::fill(out, out + cell_width, cell.attribute & 0x0F);
    }
}

}  // namespace

std::string screenshot_png(const ScreenPicture& picture, const ScreenFont& font) {
    Pixels pixels(static_cast<std::size_t>(width * height));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            draw_cell(pixels, row, column, picture.cells[row][column], font);
        }
    }
    draw_cursor(pixels, picture);

    std::array<std::uint8_t, 3 * dos_palette.size()> colour_map;
    for (std::size_t i = 0; i < dos_palette.size(); ++i) {
        colour_map[3 * i] = static_cast<std::uint8_t>(dos_palette[i] >> 16);
        colour_map[3 * i + 1] = static_cast<std::uint8_t>(dos_palette[i] >> 8);
        colour_map[3 * i + 2] = static_cast<std::uint8_t>(dos_palette[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = dos_palette.size();
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), width, colour_map.data()) ==
        0) {
        throw std::runtime_error(std::string("cannot make the PNG: ") + image.message);
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), width,
                                  colour_map.data()) == 0) {
        throw std::runtime_error(std::string("cannot make the PNG: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace zv::pc
