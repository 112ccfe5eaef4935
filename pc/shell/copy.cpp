// COPY source [target]: wildcards in the source, the target a folder, a
// name or a wildcard name; several sources onto one name are joined into it.

#include "pc/drives/file_system.h"
#include "pc/shell/commands.h"
#include "pc/shell/dir.h"
#include "pc/shell/names.h"
#include "pc/shell/parse.h"
#include "pc/shell/paths.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

bool same_file(const DosFileSystem& files, std::string_view a, std::string_view b) {
    DosResult<DosPath> first = files.parse(a);
    DosResult<DosPath> second = files.parse(b);
    if (first.ok() && second.ok() && first.value.text() == second.value.text()) {
        return true;
    }
    auto first_host = files.host_path(a);
    auto second_host = files.host_path(b);
    std::error_code ignored;
    return first_host.ok() && second_host.ok() &&
           std::filesystem::equivalent(first_host.value, second_host.value, ignored);
}

constexpr std::size_t copy_block = 32768;

// Copies source as the new content of target, or after its content, block by
// block; a target that could not be written whole is removed.
DosError copy_into(DosFileSystem& files, std::string_view source, std::string_view target,
                   bool append) {
    DosResult<int> input = files.open(source, OpenMode::read);
    if (!input.ok()) {
        return input.error;
    }
    DosResult<int> output =
        append ? files.open(target, OpenMode::read_write) : files.create(target);
    if (!output.ok()) {
        files.close(input.value);
        return output.error;
    }
    DosError error = append ? files.seek(output.value, 0, SeekFrom::end).error : DosError::none;
    while (error == DosError::none) {
        DosResult<std::string> block = files.read(input.value, copy_block);
        if (!block.ok() || block.value.empty()) {
            error = block.error;
            break;
        }
        error = files.write(output.value, block.value);
    }
    files.close(output.value);
    files.close(input.value);
    if (error != DosError::none) {
        files.remove(target);
    }
    return error;
}

struct CopyArguments {
    std::string source;
    std::string target;
};

// The two names of the tail; the switches of COPY are accepted and change
// nothing here (binary copies, no prompts).
std::optional<CopyArguments> copy_arguments(ShellIo& io, std::string_view tail) {
    CopyArguments arguments;
    for (const std::string& word : split_words(tail)) {
        std::string upper = to_upper(word);
        if (upper.front() == '/') {
            if (upper != "/A" && upper != "/B" && upper != "/V" && upper != "/Y" &&
                upper != "/-Y") {
                io.out.line("Invalid switch - " + upper);
                return std::nullopt;
            }
        } else if (arguments.source.empty()) {
            arguments.source = word;
        } else if (arguments.target.empty()) {
            arguments.target = word;
        } else {
            io.out.line("Too many parameters - " + upper);
            return std::nullopt;
        }
    }
    if (arguments.source.empty()) {
        io.out.line("Required parameter missing");
        return std::nullopt;
    }
    return arguments;
}

// A folder stands for all of its files (as source) or for the same names
// (as target).
PathParts folder_or_file(const DosFileSystem& files, std::string_view path) {
    PathParts parts = split_path(path);
    if (parts.name.empty() || (!has_wildcards(parts.name) && is_directory(files, path))) {
        return {parts.name.empty() ? parts.folder : std::string(path) + "\\", "*.*"};
    }
    return parts;
}

}  // namespace

void copy_files(ShellIo& io, std::string_view tail) {
    DosFileSystem& files = io.files;
    std::optional<CopyArguments> arguments = copy_arguments(io, tail);
    if (!arguments) {
        return;
    }
    PathParts source = folder_or_file(files, arguments->source);
    PathParts target = folder_or_file(files, arguments->target);
    auto found = files.find(join_path(source.folder, source.name), 0);
    std::size_t copied = 0;
    auto report = [&] { io.out.line(right_aligned(copied, 9) + " file(s) copied"); };
    if (!found.ok() || found.value.empty()) {
        io.out.line(found.error == DosError::path_not_found ? "Path not found" : "File not found");
        report();
        return;
    }
    bool wildcard_source = has_wildcards(source.name);
    bool joined = !has_wildcards(target.name) && found.value.size() > 1;
    for (const FindEntry& entry : found.value) {
        std::string source_path = join_path(source.folder, entry.name);
        std::string target_name = has_wildcards(target.name)
                                      ? wildcard_target_name(entry.name, target.name)
                                      : to_upper(target.name);
        std::string target_path = join_path(target.folder, target_name);
        if (wildcard_source) {
            io.out.line(to_upper(source_path));
        }
        if (same_file(files, source_path, target_path)) {
            io.out.line(joined ? "Content of destination lost before copy"
                               : "File cannot be copied onto itself");
            break;
        }
        DosError error = copy_into(files, source_path, target_path, joined && copied > 0);
        if (error != DosError::none) {
            io.out.line(dos_error_message(error));
            if (joined) {
                copied = 0;  // the joined target is gone
            }
            break;
        }
        ++copied;
    }
    if (joined && copied > 0) {
        copied = 1;
    }
    report();
}

}  // namespace zv::pc
