#pragma once
// The text of a --script file (or of standard input), read with bounds:
// only a regular file or a pipe (a device such as /dev/zero would never
// end), line by line, each line and the whole text limited.

#include <filesystem>
#include <string>

namespace zv::app {

inline constexpr std::size_t most_script_line_bytes = 65536;
inline constexpr std::size_t most_script_bytes = 16u << 20;

struct ScriptFile {
    std::string text;
    std::string error;  // empty when the text was read whole
};

// The file "-" is standard input.
ScriptFile read_script_file(const std::filesystem::path& file);
// The file as messages name it.
std::string script_name(const std::filesystem::path& file);

}  // namespace zv::app
