#include "pc/runtime/text_files.h"

#include <vector>

#include "pc/drives/file_system.h"
#include "pc/runtime/failure_mapping.h"
#include "pc/runtime/failure_trap.h"

namespace zv::pc {

namespace {
constexpr std::size_t read_piece = 4096;

// "C:\DIR\*.BAK" -> "C:\DIR\"; "*.BAK" -> ""; "C:*.BAK" -> "C:".
std::string directory_part(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}
}  // namespace

TextFiles::TextFiles(DosFileSystem& files, FailureTrap& trap) : files_(files), trap_(trap) {}

TextFiles::~TextFiles() {
    for (const auto& [handle, open_file] : open_) {
        files_.close(handle);
    }
}

void TextFiles::check_name(std::string_view path) {
    if (path.empty() || path.find_first_of("*?") != std::string_view::npos) {
        trap_.raise(failure::bad_file_name);
    }
    const DosResult<DosPath> parsed = files_.parse(path);
    if (parsed.error == DosError::file_not_found) {
        trap_.raise(failure::bad_file_name);
    }
    if (!parsed.ok()) {
        trap_.raise(failure_for(parsed.error));
    }
}

TextFiles::OpenFile& TextFiles::file(int handle) {
    const auto found = open_.find(handle);
    if (found == open_.end()) {
        trap_.raise(failure::bad_file_number);
    }
    return found->second;
}

int TextFiles::open_input(std::string_view path) {
    check_name(path);
    const DosResult<int> opened = files_.open(path, OpenMode::read);
    if (!opened.ok()) {
        trap_.raise(failure_for(opened.error));
    }
    const int handle = opened.value;
    OpenFile& entry = open_[handle];
    entry.input = true;
    entry.reader = std::make_unique<LineReader>([this, handle] {
        const DosResult<std::string> piece = files_.read(handle, read_piece);
        if (!piece.ok()) {
            trap_.raise(failure::device_io_error);
        }
        return piece.value;
    });
    return handle;
}

int TextFiles::keep_output(int handle) {
    open_[handle] = OpenFile{};
    return handle;
}

int TextFiles::open_output(std::string_view path) {
    check_name(path);
    const DosResult<int> created = files_.create(path);
    if (!created.ok()) {
        trap_.raise(failure_for(created.error));
    }
    return keep_output(created.value);
}

int TextFiles::open_append(std::string_view path) {
    check_name(path);
    DosResult<int> opened = files_.open(path, OpenMode::write);
    if (opened.error == DosError::file_not_found) {
        opened = files_.create(path);
    }
    if (!opened.ok()) {
        trap_.raise(failure_for(opened.error));
    }
    const DosResult<std::uint32_t> end = files_.seek(opened.value, 0, SeekFrom::end);
    if (!end.ok()) {
        files_.close(opened.value);
        trap_.raise(failure_for(end.error));
    }
    return keep_output(opened.value);
}

std::string TextFiles::read_line(int handle) {
    OpenFile& entry = file(handle);
    if (!entry.input) {
        trap_.raise(failure::bad_file_mode);
    }
    std::optional<std::string> line = entry.reader->read_line();
    if (!line) {
        trap_.raise(failure::input_past_end);
    }
    return *line;
}

bool TextFiles::at_end(int handle) {
    OpenFile& entry = file(handle);
    if (!entry.input) {
        trap_.raise(failure::bad_file_mode);
    }
    return entry.reader->at_end();
}

void TextFiles::write(int handle, std::string_view text) {
    if (file(handle).input) {
        trap_.raise(failure::bad_file_mode);
    }
    const DosError error = files_.write(handle, text);
    if (error != DosError::none) {
        trap_.raise(failure_for(error));
    }
}

void TextFiles::close(int handle) {
    file(handle);
    files_.close(handle);
    open_.erase(handle);
}

void TextFiles::close_all() {
    for (const auto& [handle, open_file] : open_) {
        files_.close(handle);
    }
    open_.clear();
}

void TextFiles::delete_files(std::string_view pattern) {
    if (pattern.empty()) {
        trap_.raise(failure::bad_file_name);
    }
    const DosResult<std::vector<FindEntry>> found = files_.find(pattern, 0);
    if (!found.ok()) {
        trap_.raise(failure_for(found.error));
    }
    for (const FindEntry& entry : found.value) {
        if ((entry.attributes & attribute::read_only) != 0) {
            trap_.raise(failure::permission_denied);
        }
    }
    const std::string folder = directory_part(pattern);
    for (const FindEntry& entry : found.value) {
        const DosError error = files_.remove(folder + entry.name);
        if (error != DosError::none) {
            trap_.raise(failure_for(error));
        }
    }
}

void TextFiles::rename_file(std::string_view from, std::string_view to) {
    check_name(from);
    check_name(to);
    const DosResult<std::uint8_t> source = files_.attributes(from);
    if (!source.ok()) {
        trap_.raise(failure_for(source.error));
    }
    if (files_.attributes(to).ok()) {
        trap_.raise(failure::file_already_exists);
    }
    const DosError error = files_.rename(from, to);
    if (error != DosError::none) {
        trap_.raise(failure_for(error));
    }
}

void TextFiles::make_directory(std::string_view path) {
    check_name(path);
    const DosError error = files_.make_directory(path);
    if (error != DosError::none) {
        trap_.raise(failure_for(error, OperationKind::directory));
    }
}

void TextFiles::change_directory(std::string_view path) {
    if (path.empty()) {
        trap_.raise(failure::bad_file_name);
    }
    const DosError error = files_.change_directory(path);
    if (error != DosError::none) {
        trap_.raise(failure_for(error, OperationKind::directory));
    }
}

}  // namespace zv::pc
