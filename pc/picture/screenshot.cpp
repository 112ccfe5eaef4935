#include "pc/picture/screenshot.h"

#include "pc/runtime/host_files.h"
#include "platform/text.h"

namespace zv::pc {

ScreenPicture screen_picture(Machine& machine) {
    ScreenPicture picture;
    for (std::size_t row = 0; row < picture.cells.size(); ++row) {
        const std::string characters = machine.row_text(static_cast<int>(row) + 1);
        const std::string attributes = machine.row_attributes(static_cast<int>(row) + 1);
        auto& cells = picture.cells[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            cells[column].character = static_cast<std::uint8_t>(characters.at(column));
            cells[column].attribute = static_cast<std::uint8_t>(attributes.at(column));
        }
    }
    picture.cursor = machine.cursor();
    return picture;
}

void write_screenshot(const std::filesystem::path& file, const ScreenPicture& picture,
                      const std::optional<std::filesystem::path>& font_file) {
    const bool html = to_upper(file.extension().string()) == ".HTML";
    write_host_file(file, html ? screenshot_html(picture)
                               : screenshot_png(picture, load_screen_font(font_file)));
}

}  // namespace zv::pc
