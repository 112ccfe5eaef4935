#pragma once
// Reading a DOS path as written into a DosPath: the drive, the current
// directory it is relative to, "\" or "/" separators, "." and "..", and each
// component normalised to its 8.3 form. Touches no disk.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives/error.h"
#include "pc/drives/file_system.h"

namespace zv::pc {

// What the path names; it decides where wildcards may stand and which error
// an invalid last component gives (DOS reports a bad directory name as
// path_not_found and a bad file name as file_not_found).
enum class PathUse { file, directory, pattern };

// The current directory of a drive as components, or null when it is absent.
using CurrentDirectory = std::function<const std::vector<std::string>*(int drive)>;

// Errors: path_not_found for an absent drive (value.drive still set), a bad
// directory component, ".." above the root or a directory path longer than
// DOS keeps (64 characters, "\" before each name: what a directory use
// names, or the folder a file or pattern is in); file_not_found for a bad
// last component of a file or pattern path.
DosResult<DosPath> parse_dos_path(std::string_view text, int current_drive,
                                  const CurrentDirectory& current_directory, PathUse use);

}  // namespace zv::pc
