#include "pc/drives/path.h"

#include "pc/drives/name.h"

namespace zv::pc {
namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string_view> split_components(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || is_separator(text[i])) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// A current directory is kept in 64 characters ("\ZORVANT\GAMES"): no
// folder deeper than that can be made, made current or looked into.
constexpr std::size_t longest_directory = 64;

bool directory_fits(const std::vector<std::string>& components, PathUse use) {
    const std::size_t folders =
        use == PathUse::directory || components.empty() ? components.size() : components.size() - 1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < folders; ++i) {
        length += 1 + components[i].size();
    }
    return length <= longest_directory;
}

int drive_of_letter(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A';
    }
    return -1;
}

}  // namespace

DosResult<DosPath> parse_dos_path(std::string_view text, int current_drive,
                                  const CurrentDirectory& current_directory, PathUse use) {
    DosResult<DosPath> result;
    result.value.drive = current_drive;
    const auto fail = [&result](DosError error) {
        result.error = error;
        return result;
    };
    const bool names_drive = text.size() >= 2 && text[1] == ':';
    if (names_drive) {
        const int drive = drive_of_letter(text[0]);
        if (drive < 0) {
            return fail(DosError::path_not_found);
        }
        result.value.drive = drive;
        text.remove_prefix(2);
    }
    const std::vector<std::string>* start = current_directory(result.value.drive);
    if (start == nullptr) {
        return fail(DosError::path_not_found);
    }
    if (text.empty()) {
        if (!names_drive) {
            return fail(DosError::path_not_found);  // no name at all
        }
        result.value.components = *start;  // "C:" alone: that drive's directory
        return result;
    }
    std::vector<std::string>& components = result.value.components;
    if (is_separator(text.front())) {
        text.remove_prefix(1);
    } else {
        components = *start;
    }
    std::vector<std::string_view> parts = split_components(text);
    if (!parts.empty() && parts.back().empty()) {
        parts.pop_back();  // a trailing separator
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool last = i + 1 == parts.size();
        const DosError bad_name =
            last && use != PathUse::directory ? DosError::file_not_found : DosError::path_not_found;
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (components.empty()) {
                return fail(DosError::path_not_found);
            }
            components.pop_back();
            continue;
        }
        const auto name = normalize_dos_name(part, last && use == PathUse::pattern);
        if (!name) {
            return fail(part.empty() ? DosError::path_not_found : bad_name);
        }
        components.push_back(*name);
    }
    if (!directory_fits(components, use)) {
        return fail(DosError::path_not_found);
    }
    return result;
}

}  // namespace zv::pc

namespace zv::pc {

std::string DosPath::text() const {
    std::string out{static_cast<char>('A' + drive), ':', '\\'};
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) {
            out += '\\';
        }
        out += components[i];
    }
    return out;
}

}  // namespace zv::pc
