#pragma once
// The settled 144-entry mouse menu as video memory holds it, taken from a
// headless PC: what the terminal floor program draws.

#include <filesystem>

namespace zv::bench {

// Writes the 80x25 screen (character then attribute, row by row) to file.
// Throws std::runtime_error when the menu does not come up.
void write_settled_frame(const std::filesystem::path& file);

}  // namespace zv::bench
