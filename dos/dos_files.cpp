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

std::uint16_t near(const void* pointer) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uint32_t>(pointer));
}

// "C:\DIR\*.BAK" -> "C:\DIR\"; "*.BAK" -> ""; "C:*.BAK" -> "C:".
std::string directory_part(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}
}  // namespace

DosPlatform::DosName DosPlatform::file_name(std::string_view path) {
    DosName name;
    if (path.empty() || path.size() >= sizeof name.text ||
        path.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos) {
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
    Registers closing;
    closing.ax = 0x3E00;
    closing.bx = static_cast<std::uint16_t>(handle);
    dos(closing);
    raise_failure(failure::too_many_files);
}

Platform::FileHandle DosPlatform::open_input(std::string_view path) {
    const DosName name = file_name(path);
    Registers opening;
    opening.ax = 0x3D00;
    opening.dx = near(name.text);
    opening = dos(opening);
    check(opening);
    return keep(opening.ax, true);
}

Platform::FileHandle DosPlatform::open_output(std::string_view path) {
    const DosName name = file_name(path);
    Registers creating;
    creating.ax = 0x3C00;
    creating.cx = 0;
    creating.dx = near(name.text);
    creating = dos(creating);
    check(creating);
    return keep(creating.ax, false);
}

Platform::FileHandle DosPlatform::open_append(std::string_view path) {
    const DosName name = file_name(path);
    Registers opening;
    opening.ax = 0x3D01;
    opening.dx = near(name.text);
    opening = dos(opening);
    if (opening.carry() && opening.ax == 2) {
        opening.ax = 0x3C00;
        opening.cx = 0;
        opening.dx = near(name.text);
        opening = dos(opening);
    }
    check(opening);
    const std::uint16_t handle = opening.ax;
    Registers seeking;
    seeking.ax = 0x4202;
    seeking.bx = handle;
    seeking = dos(seeking);
    if (seeking.carry()) {
        Registers closing;
        closing.ax = 0x3E00;
        closing.bx = handle;
        dos(closing);
        check(seeking);
    }
    return keep(handle, false);
}

bool DosPlatform::fill(OpenFile& file) {
    if (file.position < file.length) {
        return true;
    }
    if (file.exhausted) {
        return false;
    }
    Registers reading;
    reading.ax = 0x3F00;
    reading.bx = static_cast<std::uint16_t>(file.handle);
    reading.cx = sizeof file.bytes;
    reading.dx = near(file.bytes);
    reading = dos(reading);
    if (reading.carry()) {
        raise_failure(failure::device_io_error);
    }
    file.position = 0;
    file.length = reading.ax;
    for (std::uint16_t i = 0; i < file.length; ++i) {
        if (file.bytes[i] == end_of_text) {
            file.length = i;
            file.exhausted = true;
        }
    }
    if (reading.ax == 0) {
        file.exhausted = true;
    }
    return file.position < file.length;
}

std::string DosPlatform::read_line(FileHandle handle) {
    OpenFile& file = open_file(handle);
    if (!file.input) {
        raise_failure(failure::bad_file_mode);
    }
    if (!fill(file)) {
        raise_failure(failure::input_past_end);
    }
    std::string line;
    while (fill(file)) {
        const char c = file.bytes[file.position++];
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            break;
        }
        line += c;
    }
    return line;
}

bool DosPlatform::at_end(FileHandle handle) {
    OpenFile& file = open_file(handle);
    if (!file.input) {
        raise_failure(failure::bad_file_mode);
    }
    return !fill(file);
}

void DosPlatform::write(FileHandle handle, std::string_view text) {
    OpenFile& file = open_file(handle);
    if (file.input) {
        raise_failure(failure::bad_file_mode);
    }
    if (text.empty()) {
        return;
    }
    Registers writing;
    writing.ax = 0x4000;
    writing.bx = static_cast<std::uint16_t>(file.handle);
    writing.cx = static_cast<std::uint16_t>(text.size());
    writing.dx = near(text.data());
    writing = dos(writing);
    check(writing);
    if (writing.ax < text.size()) {
        raise_failure(failure::disk_full);
    }
}

void DosPlatform::close(FileHandle handle) {
    OpenFile& file = open_file(handle);
    Registers closing;
    closing.ax = 0x3E00;
    closing.bx = static_cast<std::uint16_t>(file.handle);
    file.handle = -1;
    check(dos(closing));
}

void DosPlatform::close_all() {
    for (OpenFile& file : files_) {
        if (file.handle >= 0) {
            Registers closing;
            closing.ax = 0x3E00;
            closing.bx = static_cast<std::uint16_t>(file.handle);
            file.handle = -1;
            dos(closing);
        }
    }
}

void DosPlatform::delete_files(std::string_view pattern) {
    if (pattern.empty() || pattern.size() >= sizeof(DosName::text)) {
        raise_failure(failure::bad_file_name);
    }
    DosName name;
    pattern.copy(name.text, pattern.size());

    // Find every match first, into a DTA of our own.
    Registers saved_dta;
    saved_dta.ax = 0x2F00;
    saved_dta = dos(saved_dta);
    std::uint8_t dta[43] = {};
    Registers setting;
    setting.ax = 0x1A00;
    setting.dx = near(dta);
    dos(setting);
    std::vector<std::string> names;
    bool any_read_only = false;
    Registers finding;
    finding.ax = 0x4E00;
    finding.cx = 0;
    finding.dx = near(name.text);
    finding = dos(finding);
    const Registers first = finding;
    while (!finding.carry()) {
        any_read_only = any_read_only || (dta[21] & read_only) != 0;
        names.emplace_back(reinterpret_cast<const char*>(dta + 30));
        finding = Registers{};
        finding.ax = 0x4F00;
        finding = dos(finding);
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
        Registers deleting;
        deleting.ax = 0x4100;
        deleting.dx = near(path.text);
        check(dos(deleting));
    }
}

void DosPlatform::rename_file(std::string_view from, std::string_view to) {
    const DosName old_name = file_name(from);
    const DosName new_name = file_name(to);
    Registers source;
    source.ax = 0x4300;
    source.dx = near(old_name.text);
    check(dos(source));
    Registers target;
    target.ax = 0x4300;
    target.dx = near(new_name.text);
    if (!dos(target).carry()) {
        raise_failure(failure::file_already_exists);
    }
    Registers renaming;
    renaming.ax = 0x5600;
    renaming.dx = near(old_name.text);
    renaming.di = near(new_name.text);
    check(dos(renaming));
}

void DosPlatform::make_directory(std::string_view path) {
    const DosName name = file_name(path);
    Registers making;
    making.ax = 0x3900;
    making.dx = near(name.text);
    check(dos(making), true);
}

void DosPlatform::change_directory(std::string_view path) {
    if (path.empty() || path.size() >= sizeof(DosName::text)) {
        raise_failure(failure::bad_file_name);
    }
    DosName name;
    path.copy(name.text, path.size());
    Registers changing;
    changing.ax = 0x3B00;
    changing.dx = near(name.text);
    check(dos(changing), true);
}

}  // namespace zv::dos
