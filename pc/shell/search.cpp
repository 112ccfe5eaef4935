#include "pc/shell/search.h"

#include <vector>

#include "pc/drives/file_system.h"
#include "pc/shell/names.h"
#include "pc/shell/paths.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

std::optional<std::string> program_file(const DosFileSystem& files, const std::string& path) {
    DosResult<std::uint8_t> attributes = files.attributes(path);
    if (!attributes.ok() || (attributes.value & attribute::directory) != 0) {
        return std::nullopt;
    }
    DosResult<DosPath> parsed = files.parse(path);
    if (!parsed.ok()) {
        return std::nullopt;
    }
    return parsed.value.text();
}

std::vector<std::string> search_folders(std::string_view path_variable) {
    std::vector<std::string> folders{""};
    while (!path_variable.empty()) {
        std::size_t end = path_variable.find(';');
        std::string folder = trim_blanks(path_variable.substr(0, end));
        if (!folder.empty()) {
            folders.push_back(folder);
        }
        path_variable = end == std::string_view::npos ? "" : path_variable.substr(end + 1);
    }
    return folders;
}

}  // namespace

std::optional<std::string> find_program(const DosFileSystem& files, std::string_view word,
                                        std::string_view path_variable) {
    PathParts parts = split_path(word);
    if (parts.name.empty() || has_wildcards(word)) {
        return std::nullopt;
    }
    bool given_extension = parts.name.find('.') != std::string::npos;
    std::vector<std::string> folders =
        parts.folder.empty() ? search_folders(path_variable) : std::vector<std::string>{""};
    for (const std::string& folder : folders) {
        std::string base = join_path(folder, word);
        if (given_extension) {
            if (auto found = program_file(files, base)) {
                return found;
            }
            continue;
        }
        for (const char* extension : {".COM", ".EXE", ".BAT"}) {
            if (auto found = program_file(files, base + extension)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

}  // namespace zv::pc
