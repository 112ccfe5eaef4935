// Text files and directories through DOS handles (int 21h). Failures are the
// emulated PC's: 64 for a name no file can have, 52 for a handle that is not
// open, 54 for reading an output file or writing an input file, 62 past the
// end, 61 when the disk takes less than it was given, and DOS errors through
// failure_for_dos_error. A delete that would meet a read-only file deletes
// nothing.

#include <vector>

#include "dos/dos_platform.h"
#include "dos/real_mode.h"

namespace zv::dos {

namespace {
constexpr char end_of_text = '\x1A';
constexpr std::uint8_t read_only = 0x01;
constexpr std::uint16_t file_not_found = 2;

// "C:\DIR\*.BAK" -> "C:\DIR\"; "*.BAK" -> ""; "C:*.BAK" -> "C:".
std::string directory_part(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}
}  // namespace

DosPlatform::DosName DosPlatform::file_name(std::string_view path) {
    if (path.find_first_of("*?") != std::string_view::npos) {
        raise_failure(failure::bad_file_name);
    }
    return pattern_name(path);
}

DosPlatform::DosName DosPlatform::pattern_name(std::string_view path) {
    DosName name;
    if (path.empty() || path.size() >= sizeof name.text ||
        path.find('\0') != std::string_view::npos) {
        raise_failure(failure::bad_file_name);
    }
    path.copy(name.text, path.size());
    return name;
}

DosPlatform::OpenFile& DosPlatform::open_file(FileHandle file) {
    for (OpenFile& open : files_) {
        if (open.handle >= 0 && open.handle == file) {
            return open;
        }
    }
    raise_failure(failure::bad_file_number);
}

Platform::FileHandle DosPlatform::keep(int handle, bool input) {
    for (OpenFile& open : files_) {
        if (open.handle < 0) {
            open = OpenFile{};
            open.handle = handle;
            open.input = input;
            return handle;
        }
    }
    dos(0x3E00, static_cast<std::uint16_t>(handle));
    raise_failure(failure::too_many_files);
}

Platform::FileHandle DosPlatform::open_input(std::string_view path) {
    const DosName name = file_name(path);
    return keep(dos_or_fail(0x3D00, 0, 0, near(name.text)), true);
}

Platform::FileHandle DosPlatform::open_output(std::string_view path) {
    const DosName name = file_name(path);
    return keep(dos_or_fail(0x3C00, 0, 0, near(name.text)), false);
}

Platform::FileHandle DosPlatform::open_append(std::string_view path) {
    const DosName name = file_name(path);
    Registers opening = dos(0x3D01, 0, 0, near(name.text));
    if (opening.carry() && opening.ax == file_not_found) {
        opening = dos(0x3C00, 0, 0, near(name.text));
    }
    check(opening);
    const Registers seeking = dos(0x4202, opening.ax);
    if (seeking.carry()) {
        dos(0x3E00, opening.ax);
        check(seeking);
    }
    return keep(opening.ax, false);
}

bool DosPlatform::fill(OpenFile& file) {
    if (file.position < file.length) {
        return true;
    }
    if (file.exhausted) {
        return false;
    }
    const Registers reading =
        dos(0x3F00, static_cast<std::uint16_t>(file.handle), sizeof file.bytes, near(file.bytes));
    if (reading.carry()) {
        raise_failure(failure::device_io_error);
    }
    file.position = 0;
    file.length = reading.ax;
    file.exhausted = reading.ax == 0;
    for (std::uint16_t i = 0; i < file.length; ++i) {
        if (file.bytes[i] == end_of_text) {
            file.length = i;
            file.exhausted = true;
        }
    }
    return file.position < file.length;
}

DosPlatform::OpenFile& DosPlatform::input_file(FileHandle handle) {
    OpenFile& file = open_file(handle);
    if (!file.input) {
        raise_failure(failure::bad_file_mode);
    }
    return file;
}

void DosPlatform::pass_line_feed_of_return(OpenFile& file) {
    if (file.after_return && fill(file) && file.bytes[file.position] == '\n') {
        ++file.position;
    }
    file.after_return = false;
}

// A line ends at CR LF, at a CR alone or at an LF alone.
std::string DosPlatform::read_line(FileHandle handle) {
    OpenFile& file = input_file(handle);
    pass_line_feed_of_return(file);
    if (!fill(file)) {
        raise_failure(failure::input_past_end);
    }
    std::string line;
    while (fill(file)) {
        const char c = file.bytes[file.position++];
        if (c == '\r' || c == '\n') {
            file.after_return = c == '\r';
            break;
        }
        line += c;
    }
    return line;
}

bool DosPlatform::at_end(FileHandle handle) {
    OpenFile& file = input_file(handle);
    pass_line_feed_of_return(file);
    return !fill(file);
}

void DosPlatform::write(FileHandle handle, std::string_view text) {
    OpenFile& file = open_file(handle);
    if (file.input) {
        raise_failure(failure::bad_file_mode);
    }
    if (!text.empty() &&
        dos_or_fail(0x4000, static_cast<std::uint16_t>(file.handle),
                    static_cast<std::uint16_t>(text.size()), near(text.data())) < text.size()) {
        raise_failure(failure::disk_full);
    }
}

void DosPlatform::close(FileHandle handle) {
    OpenFile& file = open_file(handle);
    const auto dos_handle = static_cast<std::uint16_t>(file.handle);
    file.handle = -1;
    dos_or_fail(0x3E00, dos_handle, 0, 0);
}

void DosPlatform::close_all() {
    for (OpenFile& file : files_) {
        if (file.handle >= 0) {
            dos(0x3E00, static_cast<std::uint16_t>(file.handle));
            file.handle = -1;
        }
    }
}

void DosPlatform::delete_files(std::string_view pattern) {
    const DosName name = pattern_name(pattern);
    // Every match first, found into a DTA of our own.
    const Registers saved_dta = dos(0x2F00);
    std::uint8_t dta[43] = {};
    dos(0x1A00, 0, 0, near(dta));
    std::vector<std::string> names;
    bool any_read_only = false;
    const Registers first = dos(0x4E00, 0, 0, near(name.text));
    for (Registers found = first; !found.carry(); found = dos(0x4F00)) {
        any_read_only = any_read_only || (dta[21] & read_only) != 0;
        names.emplace_back(reinterpret_cast<const char*>(dta + 30));
    }
    Registers restoring;
    restoring.ax = 0x1A00;
    restoring.dx = saved_dta.bx;
    restoring.ds = saved_dta.es;
    dos(restoring);

    check(first);
    if (any_read_only) {
        raise_failure(failure::permission_denied);
    }
    const std::string folder = directory_part(pattern);
    for (const std::string& found : names) {
        const DosName path = file_name(folder + found);
        dos_or_fail(0x4100, 0, 0, near(path.text));
    }
}

void DosPlatform::rename_file(std::string_view from, std::string_view to) {
    const DosName old_name = file_name(from);
    const DosName new_name = file_name(to);
    dos_or_fail(0x4300, 0, 0, near(old_name.text));
    if (!dos(0x4300, 0, 0, near(new_name.text)).carry()) {
        raise_failure(failure::file_already_exists);
    }
    check(dos(0x5600, 0, 0, near(old_name.text), near(new_name.text)));
}

void DosPlatform::make_directory(std::string_view path) {
    const DosName name = file_name(path);
    dos_or_fail(0x3900, 0, 0, near(name.text), true);
}

void DosPlatform::change_directory(std::string_view path) {
    const DosName name = pattern_name(path);
    dos_or_fail(0x3B00, 0, 0, near(name.text), true);
}

}  // namespace zv::dos
