/*
 * Reads the environment's segment from the PSP, walks its strings through far reads to the empty
 * one that ends them, and collects the path stored behind it.
 */
#include "dos/own_path.h"

#include "dos/real_mode.h"

namespace zv::dos {

std::string own_path() {
    const std::uint16_t environment = static_cast<std::uint16_t>(
        dos_peek(dos_psp_segment, 0x2C) | (dos_peek(dos_psp_segment, 0x2D) << 8));
    std::uint16_t offset = 0;
    // Stops on the first of the two NULs: for "A=B" alone at offset 3, so the path starts at 7.
    while (dos_peek(environment, offset) != 0 || dos_peek(environment, offset + 1u) != 0) {
        ++offset;
    }
    offset = static_cast<std::uint16_t>(offset + 4);  // the two NULs and the string count
    std::string path;
    for (char c; (c = static_cast<char>(dos_peek(environment, offset))) != '\0'; ++offset) {
        path += c;
    }
    return path;
}

}  // namespace zv::dos
