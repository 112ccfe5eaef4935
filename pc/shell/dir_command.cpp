// DIR [pattern]: the listing in the layout of shell_dir.h.

#include "pc/drives/file_system.h"
#include "pc/shell/commands.h"
#include "pc/shell/dir.h"
#include "pc/shell/names.h"
#include "pc/shell/parse.h"
#include "pc/shell/paths.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

// The folder and name pattern that a DIR argument stands for: a folder
// lists all its entries, a name without extension all its extensions.
PathParts listing_pattern(const DosFileSystem& files, std::string_view argument) {
    PathParts parts = split_path(argument);
    if (parts.name.empty()) {
        parts.name = "*.*";
    } else if (!has_wildcards(parts.name) && is_directory(files, argument)) {
        parts = {std::string(argument) + "\\", "*.*"};
    }
    if (parts.name.find('.') == std::string::npos) {
        parts.name += ".*";
    }
    return parts;
}

}  // namespace

void list_directory(ShellIo& io, std::string_view tail) {
    DosFileSystem& files = io.files;
    std::string argument;
    for (const std::string& word : split_words(tail)) {
        if (word.front() == '/') {
            io.out.line("Invalid switch - " + to_upper(word));
            return;
        }
        if (!argument.empty()) {
            io.out.line("Too many parameters - " + to_upper(word));
            return;
        }
        argument = word;
    }
    PathParts pattern = listing_pattern(files, argument);
    DosResult<DosPath> folder = files.parse(folder_for_parse(pattern.folder));
    if (!files.drive_present(folder.value.drive)) {
        io.out.line(dos_error_message(DosError::invalid_drive));
        return;
    }
    if (!folder.ok()) {
        io.out.line(dos_error_message(folder.error));
        return;
    }
    std::string folder_text = folder.value.text();
    for (const std::string& line :
         dir_header_lines(static_cast<char>('A' + folder.value.drive), folder_text)) {
        io.out.line(line);
    }
    auto found = files.find(join_path(folder_text, pattern.name), attribute::directory);
    if (!found.ok() || found.value.empty()) {
        io.out.line("File not found");
        return;
    }
    std::uint64_t bytes = 0;
    for (const FindEntry& entry : found.value) {
        io.out.line(dir_entry_line(entry));
        bytes += entry.size;
    }
    for (const std::string& line :
         dir_summary_lines(found.value.size(), bytes, files.free_bytes(folder.value.drive))) {
        io.out.line(line);
    }
}

}  // namespace zv::pc
