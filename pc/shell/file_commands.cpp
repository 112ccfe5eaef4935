// TYPE, DEL / ERASE and SORT, and the file and key helpers they share.

#include "pc/drives/file_system.h"
#include "pc/shell/commands.h"
#include "pc/shell/names.h"
#include "pc/shell/parse.h"
#include "pc/shell/paths.h"
#include "pc/shell/sort.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

constexpr std::size_t read_chunk = 32768;

// A pattern that takes every file of its folder: "*.*" and its spellings.
bool matches_everything(std::string_view name) {
    NameParts parts = split_dos_name(name);
    auto all = [](std::string_view part, std::size_t width) {
        return (!part.empty() && part.front() == '*') ||
               (part.size() >= width && part.find_first_not_of('?') == std::string_view::npos);
    };
    return all(parts.name, 8) && all(parts.extension, 3);
}

// "Are you sure (Y/N)?" answered on the keyboard; only Y, N or Ctrl+C end it.
bool confirmed(ShellIo& io) {
    for (;;) {
        std::string key = io.wait_key();
        char c = key.size() == 1 ? key[0] : '\0';
        if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
            io.out.line(std::string(1, static_cast<char>(c & ~0x20)));
            return c == 'y' || c == 'Y';
        }
        if (c == 3) {
            io.out.line("^C");
            return false;
        }
    }
}

}  // namespace

void type_file(ShellIo& io, std::string_view tail) {
    std::vector<std::string> words = split_words(tail);
    if (words.empty()) {
        io.out.line("Required parameter missing");
        return;
    }
    if (has_wildcards(words[0])) {
        io.out.line("Invalid filename or file not found");
        return;
    }
    DosResult<int> handle = io.files.open(words[0], OpenMode::read);
    if (!handle.ok()) {
        io.out.line(dos_error_message(handle.error));
        return;
    }
    // Block by block up to a Ctrl+Z: a file of any size takes one block of
    // memory. An output that takes nothing more (a full disk or pipe file)
    // ends it.
    for (;;) {
        DosResult<std::string> block = io.files.read(handle.value, read_chunk);
        if (!block.ok()) {
            io.out.line(dos_error_message(block.error));
            break;
        }
        const std::size_t end = block.value.find('\x1A');
        const bool taken = io.out.write(std::string_view(block.value).substr(0, end));
        if (block.value.empty() || end != std::string::npos || !taken) {
            break;
        }
    }
    io.files.close(handle.value);
}

void delete_files(ShellIo& io, std::string_view tail) {
    DosFileSystem& files = io.files;
    std::vector<std::string> words = split_words(tail);
    if (words.empty() || words[0].front() == '/') {
        io.out.line("Required parameter missing");
        return;
    }
    PathParts pattern = split_path(words[0]);
    if (pattern.name.empty() || (!has_wildcards(pattern.name) && is_directory(files, words[0]))) {
        pattern = {pattern.name.empty() ? pattern.folder : words[0] + "\\", "*.*"};
    }
    if (matches_everything(pattern.name)) {
        io.out.line("All files in directory will be deleted!");
        io.out.write("Are you sure (Y/N)?");
        if (!confirmed(io)) {
            return;
        }
    }
    auto found = files.find(join_path(pattern.folder, pattern.name), 0);
    if (!found.ok()) {
        io.out.line(dos_error_message(found.error));
        return;
    }
    for (const FindEntry& entry : found.value) {
        DosError error = files.remove(join_path(pattern.folder, entry.name));
        if (error != DosError::none) {
            io.out.line(dos_error_message(error));
        }
    }
}

void sort_input(ShellIo& io, std::string_view tail) {
    SortOptions options;
    for (const std::string& word : split_words(tail)) {
        std::string upper = to_upper(word);
        if (upper == "/R") {
            options.reverse = true;
        } else if (upper.size() > 2 && upper.size() <= 6 && upper.compare(0, 2, "/+") == 0 &&
                   upper.find_first_not_of("0123456789", 2) == std::string::npos) {
            options.column = static_cast<std::size_t>(std::stoul(upper.substr(2)));
        } else {
            io.out.line("Invalid parameter - " + upper);
            return;
        }
    }
    // Read up to one byte past the bound: that much is too much.
    std::string input;
    while (io.input != nullptr && input.size() <= most_sort_bytes) {
        const std::string block = io.input->read(most_sort_bytes + 1 - input.size());
        if (block.empty()) {
            break;
        }
        input += block;
    }
    if (input.size() > most_sort_bytes) {
        io.errors.line("SORT: Insufficient memory");
        return;
    }
    io.out.write(sort_text(input, options));
}

}  // namespace zv::pc
