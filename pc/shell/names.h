#pragma once
// DOS file names as the built-in commands show and build them: the name and
// extension parts of "NAME.EXT", and the target name of a wildcard COPY.

#include <string>
#include <string_view>

namespace zv::pc {

struct NameParts {
    std::string name;       // up to 8 characters; "." and ".." whole
    std::string extension;  // without the dot
};
NameParts split_dos_name(std::string_view file_name);

bool has_wildcards(std::string_view text);

// The name a file gets when copied to a target with wildcards: in each part,
// "?" takes the source's character at that place, "*" the rest of the
// source's part, any other character stands for itself ("*.BAK" turns
// GO.BAT into GO.BAK). In capitals.
std::string wildcard_target_name(std::string_view source_name, std::string_view target_pattern);

}  // namespace zv::pc
