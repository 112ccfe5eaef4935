#pragma once
// Paths as the built-in commands take them apart: the folder and the last
// component (which may hold wildcards), and the DOS messages for errors.

#include <string>
#include <string_view>

#include "pc/drives/error.h"

namespace zv::pc {

class DosFileSystem;

struct PathParts {
    std::string folder;  // as written, with its last "\" or the drive's ":"; may be empty
    std::string name;    // the last component
};
PathParts split_path(std::string_view path);

// The folder of split_path in a form DosFileSystem parses: "" is ".",
// "C:" is "C:.", a trailing "\" goes unless it is the root's.
std::string folder_for_parse(std::string_view folder);
// A folder (as split_path or DosPath::text give it) and a name.
std::string join_path(std::string_view folder, std::string_view name);

// An existing directory, the root and "." / ".." included.
bool is_directory(const DosFileSystem& files, std::string_view path);

// What the interpreter says for a failed file operation.
std::string dos_error_message(DosError error);

}  // namespace zv::pc
