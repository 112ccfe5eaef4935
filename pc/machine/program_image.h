#pragma once
// A program image: the small file on a virtual drive that stands for one of
// the built-in programs. The build, the loader and every test use these two
// routines, so the format lives only here.

#include <optional>
#include <string>
#include <string_view>

namespace zv::pc {

std::string make_program_image(std::string_view program_name);
// The program an image names, or nothing when the bytes are no image.
std::optional<std::string> program_in_image(std::string_view file_bytes);

}  // namespace zv::pc
