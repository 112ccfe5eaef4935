#pragma once
// Program search: a command word with a folder is taken as given, others
// are looked for in the current directory and then in each PATH folder.
// Without an extension .COM, .EXE and .BAT are tried in that order; a word
// with an extension (a trailing dot counts as an empty one) names that file.

#include <optional>
#include <string>
#include <string_view>

namespace zv::pc {

class DosFileSystem;

// The program file as a full DOS path ("C:\ZORVANT\GO.BAT"), or none.
std::optional<std::string> find_program(const DosFileSystem& files, std::string_view word,
                                        std::string_view path_variable);

}  // namespace zv::pc
