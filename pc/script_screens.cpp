#include "pc/script_screens.h"

#include "pc/picture/screen_dump.h"
#include "pc/picture/screenshot.h"
#include "pc/runtime/host_files.h"

namespace zv::pc {

ScreenWriters script_screen_writers(const std::optional<std::filesystem::path>& font_file) {
    return ScreenWriters{
        [](Machine& machine, const std::filesystem::path& file) {
            write_host_file(file, screen_text(machine));
        },
        [font_file](Machine& machine, const std::filesystem::path& file) {
            write_screenshot(file, screen_picture(machine), font_file);
        },
    };
}

}  // namespace zv::pc
