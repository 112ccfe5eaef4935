// Every host path used here is built from a canonical folder that was
// checked to lie inside its drive's folder, plus either a name read from
// that folder's listing or a validated 8.3 name: nothing of the DOS text
// reaches the host as a path. Writes on a read-only drive are refused with
// access_denied, as for a read-only file.

#include "pc/dos/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <map>

#include "pc/dos/folder.h"
#include "pc/dos/folder_cache.h"
#include "pc/dos/name.h"
#include "pc/dos/path.h"
#include "platform/text.h"

namespace zv::pc {
namespace fs = std::filesystem;

namespace {

constexpr int first_handle = 5;
constexpr int handle_limit = 20;  // FILES=20: handles 5 to 19 for files

struct Drive {
    DriveMapping mapping;
    std::vector<std::string> current;
};

struct Handle {
    int fd = -1;  // -1: the NUL device
    OpenMode mode = OpenMode::read;
    int drive = 0;
};

// An existing entry named by a DOS path.
struct Located {
    fs::path folder;    // the canonical folder holding it; the root for a root
    FolderEntry entry;  // for a root: a reachable directory without a name
};

template <class T>
DosResult<T> failure(DosError error) {
    DosResult<T> result;
    result.error = error;
    return result;
}

std::string_view device_base(std::string_view component) {
    return component.substr(0, component.find('.'));
}

bool is_null_device(std::string_view component) {
    return to_upper(device_base(component)) == "NUL";
}

std::uint8_t attributes_of(const FolderEntry& entry, bool drive_read_only) {
    std::uint8_t bits = entry.directory ? attribute::directory : attribute::archive;
    if (!entry.directory && (entry.read_only || drive_read_only)) {
        bits |= attribute::read_only;
    }
    if (entry.hidden) {
        bits |= attribute::hidden;
    }
    return bits;
}

// Hidden, system and directory entries only when their bits are asked for.
bool passes_filter(std::uint8_t bits, std::uint8_t asked) {
    constexpr std::uint8_t special = attribute::hidden | attribute::system | attribute::directory;
    return (bits & special & ~asked) == 0;
}

std::uint64_t used_bytes(const fs::path& root) {
    std::uint64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code status_error;
        if (it->is_regular_file(status_error) && !it->is_symlink(status_error)) {
            total += it->file_size(status_error);
        }
    }
    return total;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

DosError error_of_errno() {
    return errno == ENOSPC || errno == EDQUOT ? DosError::disk_full : DosError::access_denied;
}

}  // namespace

struct DosFileSystem::Impl {
    std::array<std::optional<Drive>, 26> drives;
    int current_drive = 2;
    std::map<int, Handle> handles;
    mutable FolderCache folders;

    const Drive* drive(int number) const {
        if (number < 0 || number >= static_cast<int>(drives.size()) || !drives[number]) {
            return nullptr;
        }
        return &*drives[number];
    }

    DosResult<DosPath> parse(std::string_view text, PathUse use) const {
        return parse_dos_path(
            text, current_drive,
            [this](int number) -> const std::vector<std::string>* {
                const Drive* d = drive(number);
                return d == nullptr ? nullptr : &d->current;
            },
            use);
    }

    DosResult<fs::path> root(int number) const {
        const Drive* d = drive(number);
        if (d == nullptr) {
            return failure<fs::path>(DosError::path_not_found);
        }
        std::error_code error;
        fs::path canonical = fs::canonical(d->mapping.host_folder, error);
        if (error || !fs::is_directory(canonical, error)) {
            return failure<fs::path>(DosError::path_not_found);
        }
        return {canonical, DosError::none};
    }

    // The canonical host folder of the first `count` components.
    DosResult<fs::path> folder(const DosPath& path, std::size_t count) const {
        const DosResult<fs::path> base = root(path.drive);
        if (!base.ok()) {
            return base;
        }
        fs::path current = base.value;
        for (std::size_t i = 0; i < count; ++i) {
            const auto names = folders.names(current);
            const FolderName* name = names->find(path.components[i]);
            if (name == nullptr) {
                return failure<fs::path>(DosError::path_not_found);
            }
            FolderEntry entry = read_entry(current, *name, base.value);
            if (!entry.reachable || !entry.directory) {
                return failure<fs::path>(DosError::path_not_found);
            }
            current = std::move(entry.target);
        }
        return {current, DosError::none};
    }

    DosResult<fs::path> parent_folder(const DosPath& path) const {
        return folder(path, path.components.empty() ? 0 : path.components.size() - 1);
    }

    // The existing entry a path names; `missing` when its last name is absent.
    DosResult<Located> locate(const DosPath& path, DosError missing) const {
        const DosResult<fs::path> holder = parent_folder(path);
        if (!holder.ok()) {
            return failure<Located>(holder.error);
        }
        Located found{holder.value, {}};
        if (path.components.empty()) {
            found.entry.reachable = found.entry.directory = true;
            found.entry.target = holder.value;
            return {found, DosError::none};
        }
        const DosResult<fs::path> base = root(path.drive);
        const auto names = folders.names(holder.value);
        const FolderName* name = names->find(path.components.back());
        if (name == nullptr) {
            return failure<Located>(missing);
        }
        found.entry = read_entry(holder.value, *name, base.value);
        if (!found.entry.reachable) {
            return failure<Located>(missing);
        }
        return {found, DosError::none};
    }

    // Whether a name may be created in a folder: nothing there holds it.
    bool name_free(const DosPath& path, const fs::path& holder) const {
        struct stat info {};
        return folders.names(holder)->find(path.components.back()) == nullptr &&
               ::lstat((holder / path.components.back()).c_str(), &info) != 0;
    }

    bool read_only(int number) const {
        const Drive* d = drive(number);
        return d != nullptr && d->mapping.read_only;
    }

    DosResult<int> add_handle(Handle handle) {
        for (int number = first_handle; number < handle_limit; ++number) {
            if (handles.count(number) == 0) {
                handles[number] = handle;
                return {number, DosError::none};
            }
        }
        if (handle.fd >= 0) {
            ::close(handle.fd);
        }
        return failure<int>(DosError::too_many_open_files);
    }

    DosResult<int> open_host(const fs::path& target, int flags, OpenMode mode, int drive_number) {
        const int fd = ::open(target.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            return failure<int>(DosError::access_denied);
        }
        return add_handle({fd, mode, drive_number});
    }

    // Fails with disk_full when a file growing by `growth` bytes would pass
    // its drive's limit.
    DosError room_for(int drive_number, std::uint64_t growth) const {
        const Drive* d = drive(drive_number);
        if (growth == 0 || d == nullptr || !d->mapping.size_limit) {
            return DosError::none;
        }
        const DosResult<fs::path> base = root(drive_number);
        if (!base.ok()) {
            return DosError::access_denied;
        }
        return used_bytes(base.value) + growth > *d->mapping.size_limit ? DosError::disk_full
                                                                        : DosError::none;
    }
};

DosFileSystem::DosFileSystem() : impl_(std::make_unique<Impl>()) {}

DosFileSystem::~DosFileSystem() {
    close_all();
}

// ---- Drives ----

void DosFileSystem::map_drive(int drive, DriveMapping mapping) {
    if (drive >= 0 && drive < static_cast<int>(impl_->drives.size())) {
        impl_->drives[drive] = Drive{std::move(mapping), {}};
    }
}

void DosFileSystem::unmap_drive(int drive) {
    if (impl_->drive(drive) != nullptr) {
        impl_->drives[drive].reset();
    }
}

bool DosFileSystem::drive_present(int drive) const {
    return impl_->drive(drive) != nullptr;
}

bool DosFileSystem::drive_read_only(int drive) const {
    return impl_->read_only(drive);
}

int DosFileSystem::current_drive() const {
    return impl_->current_drive;
}

DosError DosFileSystem::select_drive(int drive) {
    if (impl_->drive(drive) == nullptr) {
        return DosError::invalid_drive;
    }
    impl_->current_drive = drive;
    return DosError::none;
}

DosResult<std::string> DosFileSystem::current_directory(int drive) const {
    const Drive* d = impl_->drive(drive);
    if (d == nullptr) {
        return failure<std::string>(DosError::invalid_drive);
    }
    std::string text;
    for (const auto& component : d->current) {
        text += (text.empty() ? "" : "\\") + component;
    }
    return {text, DosError::none};
}

DosError DosFileSystem::change_directory(std::string_view path) {
    const auto parsed = impl_->parse(path, PathUse::directory);
    if (!parsed.ok()) {
        return parsed.error;
    }
    const auto found = impl_->folder(parsed.value, parsed.value.components.size());
    if (!found.ok()) {
        return found.error;
    }
    impl_->drives[parsed.value.drive]->current = parsed.value.components;
    return DosError::none;
}

std::uint64_t DosFileSystem::free_bytes(int drive) const {
    const Drive* d = impl_->drive(drive);
    const auto base = impl_->root(drive);
    if (d == nullptr || !base.ok()) {
        return 0;
    }
    if (d->mapping.size_limit) {
        const std::uint64_t used = used_bytes(base.value);
        return used >= *d->mapping.size_limit ? 0 : *d->mapping.size_limit - used;
    }
    std::error_code error;
    const auto space = fs::space(base.value, error);
    return error ? 0 : space.available;
}

// ---- Paths ----

DosResult<DosPath> DosFileSystem::parse(std::string_view path) const {
    return impl_->parse(path, PathUse::pattern);
}

DosResult<fs::path> DosFileSystem::host_path(std::string_view path) const {
    const auto parsed = impl_->parse(path, PathUse::file);
    if (!parsed.ok()) {
        return failure<fs::path>(parsed.error);
    }
    if (!parsed.value.components.empty() && is_device_name(parsed.value.components.back())) {
        return failure<fs::path>(DosError::file_not_found);  // no host file behind a device
    }
    const auto found = impl_->locate(parsed.value, DosError::file_not_found);
    if (!found.ok()) {
        return failure<fs::path>(found.error);
    }
    return {found.value.entry.target, DosError::none};
}

bool DosFileSystem::is_device_name(std::string_view component) {
    static constexpr std::array<std::string_view, 12> devices = {"NUL",  "CON",  "PRN",  "AUX",
                                                                 "COM1", "COM2", "COM3", "COM4",
                                                                 "LPT1", "LPT2", "LPT3", "CLOCK$"};
    const std::string base = to_upper(device_base(component));
    return std::find(devices.begin(), devices.end(), base) != devices.end();
}

// ---- Files ----

DosResult<int> DosFileSystem::open(std::string_view path, OpenMode mode) {
    const auto parsed = impl_->parse(path, PathUse::file);
    if (!parsed.ok()) {
        return failure<int>(parsed.error);
    }
    const DosPath& p = parsed.value;
    if (!p.components.empty() && is_device_name(p.components.back())) {
        const auto holder = impl_->parent_folder(p);
        if (!holder.ok()) {
            return failure<int>(holder.error);
        }
        if (!is_null_device(p.components.back())) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->add_handle({-1, mode, p.drive});
    }
    const auto found = impl_->locate(p, DosError::file_not_found);
    if (!found.ok()) {
        return failure<int>(found.error);
    }
    const FolderEntry& entry = found.value.entry;
    const bool writing = mode != OpenMode::read;
    if (entry.directory || (writing && (entry.read_only || impl_->read_only(p.drive)))) {
        return failure<int>(DosError::access_denied);
    }
    const int flags = mode == OpenMode::read    ? O_RDONLY
                      : mode == OpenMode::write ? O_WRONLY
                                                : O_RDWR;
    return impl_->open_host(entry.target, flags, mode, p.drive);
}

DosResult<int> DosFileSystem::create(std::string_view path) {
    const auto parsed = impl_->parse(path, PathUse::file);
    if (!parsed.ok()) {
        return failure<int>(parsed.error);
    }
    const DosPath& p = parsed.value;
    const auto holder = impl_->parent_folder(p);
    if (!holder.ok()) {
        return failure<int>(holder.error);
    }
    if (p.components.empty()) {
        return failure<int>(DosError::access_denied);
    }
    if (is_device_name(p.components.back())) {
        if (!is_null_device(p.components.back())) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->add_handle({-1, OpenMode::read_write, p.drive});
    }
    if (impl_->read_only(p.drive)) {
        return failure<int>(DosError::access_denied);
    }
    const auto found = impl_->locate(p, DosError::file_not_found);
    if (found.ok()) {
        const FolderEntry& entry = found.value.entry;
        if (entry.directory || entry.read_only) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->open_host(entry.target, O_RDWR | O_TRUNC, OpenMode::read_write, p.drive);
    }
    if (!impl_->name_free(p, holder.value)) {
        return failure<int>(DosError::access_denied);  // an entry that cannot be reached
    }
    impl_->folders.forget(holder.value);
    return impl_->open_host(holder.value / p.components.back(), O_RDWR | O_CREAT | O_EXCL,
                            OpenMode::read_write, p.drive);
}

DosResult<std::string> DosFileSystem::read(int handle, std::size_t count) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return failure<std::string>(DosError::invalid_handle);
    }
    if (it->second.mode == OpenMode::write) {
        return failure<std::string>(DosError::access_denied);
    }
    std::string bytes;
    if (it->second.fd < 0) {
        return {bytes, DosError::none};
    }
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(it->second.fd, bytes.data() + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failure<std::string>(DosError::access_denied);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return {bytes, DosError::none};
}

DosError DosFileSystem::write(int handle, std::string_view bytes) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return DosError::invalid_handle;
    }
    const Handle& h = it->second;
    if (h.mode == OpenMode::read) {
        return DosError::access_denied;
    }
    if (h.fd < 0) {
        return DosError::none;
    }
    struct stat info {};
    const off_t position = ::lseek(h.fd, 0, SEEK_CUR);
    if (position < 0 || ::fstat(h.fd, &info) != 0) {
        return DosError::access_denied;
    }
    // A write of no bytes sets the file's end at the position, as DOS does.
    const auto end = static_cast<std::uint64_t>(position) + bytes.size();
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (const DosError room = impl_->room_for(h.drive, end > size ? end - size : 0);
        room != DosError::none) {
        return room;
    }
    if (bytes.empty()) {
        return ::ftruncate(h.fd, position) == 0 ? DosError::none : error_of_errno();
    }
    if (!write_all(h.fd, bytes)) {
        const DosError error = error_of_errno();
        // Leave nothing half-written behind.
        if (::ftruncate(h.fd, static_cast<off_t>(size)) == 0) {
            ::lseek(h.fd, position, SEEK_SET);
        }
        return error;
    }
    return DosError::none;
}

DosResult<std::uint32_t> DosFileSystem::seek(int handle, std::int64_t offset, SeekFrom from) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return failure<std::uint32_t>(DosError::invalid_handle);
    }
    if (it->second.fd < 0) {
        return {0, DosError::none};
    }
    const int whence = from == SeekFrom::start     ? SEEK_SET
                       : from == SeekFrom::current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t position = ::lseek(it->second.fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        return failure<std::uint32_t>(DosError::invalid_function);
    }
    return {static_cast<std::uint32_t>(position), DosError::none};
}

DosError DosFileSystem::close(int handle) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return DosError::invalid_handle;
    }
    if (it->second.fd >= 0) {
        ::close(it->second.fd);
    }
    impl_->handles.erase(it);
    return DosError::none;
}

void DosFileSystem::close_all() {
    for (const auto& [number, handle] : impl_->handles) {
        if (handle.fd >= 0) {
            ::close(handle.fd);
        }
    }
    impl_->handles.clear();
}

bool DosFileSystem::handle_open(int handle) const {
    return impl_->handles.count(handle) != 0;
}

// ---- Directory entries ----

DosError DosFileSystem::remove(std::string_view path) {
    const auto parsed = impl_->parse(path, PathUse::file);
    if (!parsed.ok()) {
        return parsed.error;
    }
    const DosPath& p = parsed.value;
    if (!p.components.empty() && is_device_name(p.components.back())) {
        const auto holder = impl_->parent_folder(p);
        return holder.ok() ? DosError::access_denied : holder.error;
    }
    const auto found = impl_->locate(p, DosError::file_not_found);
    if (!found.ok()) {
        return found.error;
    }
    const FolderEntry& entry = found.value.entry;
    if (entry.directory || entry.read_only || impl_->read_only(p.drive)) {
        return DosError::access_denied;
    }
    // The entry itself goes: for a symlink the link, not what it points at.
    impl_->folders.forget(found.value.folder);
    return ::unlink((found.value.folder / entry.host_name).c_str()) == 0 ? DosError::none
                                                                         : DosError::access_denied;
}

DosError DosFileSystem::rename(std::string_view from, std::string_view to) {
    const auto source = impl_->parse(from, PathUse::file);
    if (!source.ok()) {
        return source.error;
    }
    const auto target = impl_->parse(to, PathUse::file);
    if (!target.ok()) {
        return target.error;
    }
    const DosPath& s = source.value;
    const DosPath& t = target.value;
    if (s.drive != t.drive) {
        return DosError::not_same_device;
    }
    if (!s.components.empty() && is_device_name(s.components.back())) {
        const auto holder = impl_->parent_folder(s);
        return holder.ok() ? DosError::access_denied : holder.error;
    }
    const auto found = impl_->locate(s, DosError::file_not_found);
    if (!found.ok()) {
        return found.error;
    }
    if (s.components.empty()) {
        return DosError::access_denied;  // a root has no name to change
    }
    const auto holder = impl_->parent_folder(t);
    if (!holder.ok()) {
        return holder.error;
    }
    if (t.components.empty() || is_device_name(t.components.back()) || impl_->read_only(s.drive) ||
        !impl_->name_free(t, holder.value)) {
        return DosError::access_denied;
    }
    // DOS renames a directory only within its own folder.
    if (found.value.entry.directory && holder.value != found.value.folder) {
        return DosError::access_denied;
    }
    impl_->folders.forget(found.value.folder);
    impl_->folders.forget(holder.value);
    std::error_code error;
    fs::rename(found.value.folder / found.value.entry.host_name, holder.value / t.components.back(),
               error);
    return error ? DosError::access_denied : DosError::none;
}

DosError DosFileSystem::make_directory(std::string_view path) {
    const auto parsed = impl_->parse(path, PathUse::directory);
    if (!parsed.ok()) {
        return parsed.error;
    }
    const DosPath& p = parsed.value;
    const auto holder = impl_->parent_folder(p);
    if (!holder.ok()) {
        return holder.error;
    }
    if (p.components.empty() || is_device_name(p.components.back()) || impl_->read_only(p.drive) ||
        !impl_->name_free(p, holder.value)) {
        return DosError::access_denied;
    }
    impl_->folders.forget(holder.value);
    return ::mkdir((holder.value / p.components.back()).c_str(), 0777) == 0
               ? DosError::none
               : DosError::access_denied;
}

DosError DosFileSystem::remove_directory(std::string_view path) {
    const auto parsed = impl_->parse(path, PathUse::directory);
    if (!parsed.ok()) {
        return parsed.error;
    }
    const DosPath& p = parsed.value;
    const auto found = impl_->locate(p, DosError::path_not_found);
    if (!found.ok()) {
        return found.error;
    }
    const FolderEntry& entry = found.value.entry;
    if (!entry.directory) {
        return DosError::path_not_found;
    }
    if (p.components.empty()) {
        return DosError::access_denied;  // a root stays
    }
    if (impl_->drives[p.drive]->current == p.components) {
        return DosError::remove_current_directory;
    }
    std::error_code error;
    if (entry.symlink || impl_->read_only(p.drive) || !fs::is_empty(entry.target, error) || error) {
        return DosError::access_denied;
    }
    impl_->folders.forget(found.value.folder);
    impl_->folders.forget(entry.target);
    return ::rmdir((found.value.folder / entry.host_name).c_str()) == 0 ? DosError::none
                                                                        : DosError::access_denied;
}

DosResult<std::uint8_t> DosFileSystem::attributes(std::string_view path) const {
    const auto parsed = impl_->parse(path, PathUse::file);
    if (!parsed.ok()) {
        return failure<std::uint8_t>(parsed.error);
    }
    const DosPath& p = parsed.value;
    if (p.components.empty()) {
        return failure<std::uint8_t>(DosError::path_not_found);  // a root has no entry
    }
    if (is_device_name(p.components.back())) {
        const auto holder = impl_->parent_folder(p);
        return {0, holder.error};
    }
    const auto found = impl_->locate(p, DosError::file_not_found);
    if (!found.ok()) {
        return failure<std::uint8_t>(found.error);
    }
    return {attributes_of(found.value.entry, impl_->read_only(p.drive)), DosError::none};
}

DosResult<std::vector<FindEntry>> DosFileSystem::find(std::string_view pattern,
                                                      std::uint8_t attributes) const {
    using Entries = std::vector<FindEntry>;
    const auto parsed = impl_->parse(pattern, PathUse::pattern);
    if (!parsed.ok()) {
        return failure<Entries>(parsed.error);
    }
    const DosPath& p = parsed.value;
    const auto holder = impl_->parent_folder(p);
    if (!holder.ok()) {
        return failure<Entries>(holder.error);
    }
    if (p.components.empty() || attributes == attribute::volume) {
        return failure<Entries>(DosError::no_more_files);  // a root has no entry, no label here
    }
    const std::string& wanted = p.components.back();
    Entries found;
    if (wanted.find('?') == std::string::npos && is_device_name(wanted)) {
        found.push_back({std::string(device_base(wanted)), 0, 0, dos_date_time(::time(nullptr))});
        return {found, DosError::none};
    }
    const bool read_only_drive = impl_->read_only(p.drive);
    if (p.components.size() > 1 && (attributes & attribute::directory) != 0) {
        struct stat info {};
        const DosDateTime date =
            ::stat(holder.value.c_str(), &info) == 0 ? dos_date_time(info.st_mtime) : DosDateTime{};
        for (const char* dots : {".", ".."}) {
            if (dos_name_matches(wanted, dots)) {
                found.push_back({dots, attribute::directory, 0, date});
            }
        }
    }
    const auto base = impl_->root(p.drive);
    const auto names = impl_->folders.names(holder.value);
    const auto add = [&](const FolderName& name) {
        const FolderEntry entry = read_entry(holder.value, name, base.value);
        const std::uint8_t bits = attributes_of(entry, read_only_drive);
        if (entry.reachable && passes_filter(bits, attributes)) {
            found.push_back(
                {entry.dos_name, bits, static_cast<std::uint32_t>(entry.size), entry.modified});
        }
    };
    if (wanted.find('?') == std::string::npos) {
        // Without wildcards a pattern matches its own name only.
        if (const FolderName* name = names->find(wanted)) {
            add(*name);
        }
    } else {
        for (const auto& name : names->all()) {
            if (dos_name_matches(wanted, name.dos_name)) {
                add(name);
            }
        }
    }
    if (found.empty()) {
        return failure<Entries>(DosError::no_more_files);
    }
    return {found, DosError::none};
}

}  // namespace zv::pc
