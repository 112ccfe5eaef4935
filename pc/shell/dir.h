#pragma once
// The lines of a DIR listing:
//    Volume in drive C has no label
//    Volume Serial Number is 1A2B-3C4D
//    Directory of C:\ZORVANT
//   (empty)
//   GO       BAT       245 12-21-26   9:05a
//   GAMES        <DIR>     12-21-26   9:05a
//           2 file(s)       245 bytes
//                    1234567 bytes free
// The entry lines keep the columns that readers of a listing rely on: name
// in 1-8, a blank, extension in 10-12, the size right-aligned in 13-22.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives/file_system.h"

namespace zv::pc {

// The directory as DOS names it, "C:\ZORVANT" or "C:\" for a root.
std::vector<std::string> dir_header_lines(char drive_letter, std::string_view directory);
std::string dir_entry_line(const FindEntry& entry);
std::vector<std::string> dir_summary_lines(std::size_t entries, std::uint64_t bytes,
                                           std::uint64_t bytes_free);

// A number right-aligned in a field of width blanks (wider numbers whole).
std::string right_aligned(std::uint64_t value, std::size_t width);

}  // namespace zv::pc
