// REN / RENAME, MD / MKDIR and RD / RMDIR, through the DOS file system's
// own operations.

#include "pc/drives/file_system.h"
#include "pc/shell/commands.h"
#include "pc/shell/names.h"
#include "pc/shell/parse.h"
#include "pc/shell/paths.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

constexpr const char* rename_failed = "Duplicate file name or file not found";

// MD and RD: one path word, and DOS's message when the operation fails.
void on_one_folder(ShellIo& io, std::string_view tail,
                   DosError (DosFileSystem::*operation)(std::string_view),
                   std::string_view failure) {
    std::vector<std::string> words = split_words(tail);
    if (words.empty()) {
        io.out.line("Required parameter missing");
        return;
    }
    if (words.size() > 1) {
        io.out.line("Too many parameters - " + to_upper(words[1]));
        return;
    }
    DosError error = (io.files.*operation)(words[0]);
    if (error == DosError::invalid_drive) {
        io.out.line(dos_error_message(error));
    } else if (error != DosError::none) {
        io.out.line(failure);
    }
}

}  // namespace

void rename_files(ShellIo& io, std::string_view tail) {
    DosFileSystem& files = io.files;
    std::vector<std::string> words = split_words(tail);
    if (words.size() < 2) {
        io.out.line("Required parameter missing");
        return;
    }
    if (words.size() > 2) {
        io.out.line("Too many parameters - " + to_upper(words[2]));
        return;
    }
    // The new name stays in the folder of the old one.
    if (!split_path(words[1]).folder.empty()) {
        io.out.line("Invalid parameter");
        return;
    }
    PathParts source = split_path(words[0]);
    // The matches are found once, before any is renamed: a renamed file is
    // never taken again.
    if (!files.drive_present(files.parse(folder_for_parse(source.folder)).value.drive)) {
        io.out.line(dos_error_message(DosError::invalid_drive));
        return;
    }
    auto found = files.find(join_path(source.folder, source.name), 0);
    bool failed = !found.ok() || found.value.empty();
    for (const FindEntry& entry : found.value) {
        const std::string target = has_wildcards(words[1])
                                       ? wildcard_target_name(entry.name, words[1])
                                       : to_upper(words[1]);
        if (files.rename(join_path(source.folder, entry.name), join_path(source.folder, target)) !=
            DosError::none) {
            failed = true;
        }
    }
    if (failed) {
        io.out.line(rename_failed);
    }
}

void make_directory(ShellIo& io, std::string_view tail) {
    on_one_folder(io, tail, &DosFileSystem::make_directory, "Unable to create directory");
}

void remove_directory(ShellIo& io, std::string_view tail) {
    on_one_folder(io, tail, &DosFileSystem::remove_directory,
                  "Invalid path, not directory,\r\nor directory not empty");
}

}  // namespace zv::pc
