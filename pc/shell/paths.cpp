#include "pc/shell/paths.h"

#include "pc/drives/file_system.h"

namespace zv::pc {

namespace {

bool ends_folder(char c) {
    return c == '\\' || c == '/' || c == ':';
}

}  // namespace

PathParts split_path(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/:");
    if (cut == std::string_view::npos) {
        return {"", std::string(path)};
    }
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string folder_for_parse(std::string_view folder) {
    if (folder.empty()) {
        return ".";
    }
    if (folder.back() == ':') {
        return std::string(folder) + ".";
    }
    bool root = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
    if (!root && (folder.back() == '\\' || folder.back() == '/')) {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

std::string join_path(std::string_view folder, std::string_view name) {
    if (folder.empty() || ends_folder(folder.back())) {
        return std::string(folder) + std::string(name);
    }
    return std::string(folder) + "\\" + std::string(name);
}

bool is_directory(const DosFileSystem& files, std::string_view path) {
    PathParts parts = split_path(path);
    if (parts.name.empty() || parts.name == "." || parts.name == "..") {
        return files.parse(folder_for_parse(path)).ok() &&
               files.host_path(folder_for_parse(path)).ok();
    }
    DosResult<std::uint8_t> attributes = files.attributes(path);
    return attributes.ok() && (attributes.value & attribute::directory) != 0;
}

std::string dos_error_message(DosError error) {
    switch (error) {
        case DosError::file_not_found:
        case DosError::no_more_files:
            return "File not found";
        case DosError::path_not_found:
            return "Path not found";
        case DosError::too_many_open_files:
            return "Too many files open";
        case DosError::invalid_drive:
            return "Invalid drive specification";
        case DosError::write_protected:
            return "Write protect error";
        case DosError::disk_full:
            return "Insufficient disk space";
        default:
            return "Access denied";
    }
}

}  // namespace zv::pc
