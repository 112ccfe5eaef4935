#pragma once
// Entry names come from the command line and become file names in the menu
// directory: one that names a drive, a path or a wildcard would reach files
// elsewhere, so the commands treat it as no entry at all.

#include <string_view>

namespace zv::zorvant {

inline bool is_plain_file_name(std::string_view name) {
    return name.find_first_of("\\/:*?") == std::string_view::npos;
}

}  // namespace zv::zorvant
