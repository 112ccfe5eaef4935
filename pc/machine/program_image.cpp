/*
 * Builds and recognises program images: the magic text, a program name and one CR LF, with nothing
 * allowed after them.
 */
#include "pc/machine/program_image.h"

namespace zv::pc {

namespace {
constexpr std::string_view magic = "ZORPC-PROGRAM ";
}

std::string make_program_image(std::string_view program_name) {
    std::string image(magic);
    image += program_name;
    image += "\r\n";
    return image;
}

std::optional<std::string> program_in_image(std::string_view file_bytes) {
    if (file_bytes.substr(0, magic.size()) != magic) {
        return std::nullopt;
    }
    std::string_view rest = file_bytes.substr(magic.size());
    std::size_t end = rest.find("\r\n");
    // The first CR LF must end the file: "zor\r\n" has end 3 and size 5.
    if (end == std::string_view::npos || end == 0 || rest.size() != end + 2) {
        return std::nullopt;
    }
    return std::string(rest.substr(0, end));
}

}  // namespace zv::pc
