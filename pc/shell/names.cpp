#include "pc/shell/names.h"

#include "platform/text.h"

namespace zv::pc {

namespace {

std::string apply_part(std::string_view source, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') {
            if (i < source.size()) {
                out += source.substr(i);
            }
            break;
        }
        if (pattern[i] == '?') {
            if (i < source.size()) {
                out += source[i];
            }
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

NameParts split_dos_name(std::string_view file_name) {
    if (file_name == "." || file_name == "..") {
        return {std::string(file_name), ""};
    }
    std::size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos) {
        return {std::string(file_name), ""};
    }
    return {std::string(file_name.substr(0, dot)), std::string(file_name.substr(dot + 1))};
}

bool has_wildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string wildcard_target_name(std::string_view source_name, std::string_view target_pattern) {
    NameParts source = split_dos_name(source_name);
    NameParts pattern = split_dos_name(target_pattern);
    std::string name = apply_part(source.name, pattern.name);
    std::string extension = apply_part(source.extension, pattern.extension);
    return to_upper(extension.empty() ? name : name + "." + extension);
}

}  // namespace zv::pc
