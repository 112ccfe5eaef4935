#pragma once
// A script's screen and screenshot lines written with the picture library.

#include <filesystem>
#include <optional>

#include "pc/script/parse.h"

namespace zv::pc {

// Text rows for "screen", PNG or HTML pictures for "screenshot", drawn with
// the font load_screen_font finds for font_file.
ScreenWriters script_screen_writers(const std::optional<std::filesystem::path>& font_file);

}  // namespace zv::pc
