// Every operation resolves its DOS path once, beneath the drive's folder
// (see beneath.h), into the folder that holds its last name and what that
// name is, and then acts relative to that folder's descriptor: a host
// process that swaps folders meanwhile cannot lead it out. Host names come
// from the folders' listings or are validated 8.3 names: nothing of the DOS
// text reaches the host as a path. Writes on a read-only drive are refused
// with access_denied, as for a read-only file.

#include "pc/dos/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>

#include "pc/dos/beneath.h"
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

// A size or position as DOS holds it: 32 bits. What lies past them is shown
// as the largest DOS knows, never wrapped to a small number.
std::uint32_t dos_size(std::uint64_t bytes) {
    constexpr std::uint64_t largest = 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::min(bytes, largest));
}

DosError error_of_errno() {
    // A file-size limit (EFBIG) is a full disk to the DOS program.
    return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? DosError::disk_full
                                                                : DosError::access_denied;
}

// A DOS path resolved beneath its drive's folder: the folder holding its
// last name (for a root, the root itself) and what that name is there.
struct Resolved {
    DosPath path;
    bool parsed = false;
    UniqueFd root;
    HostFolder parent;
    std::shared_ptr<const FolderNames> names;  // the parent's
    // The reachable entry the last name holds; for a root, the root.
    std::optional<FolderEntry> entry;
    // Whether anything, reachable or not, holds the last name.
    bool taken = false;

    const std::string& last() const { return path.components.back(); }
    bool is_root() const { return path.components.empty(); }
    bool device() const { return !is_root() && DosFileSystem::is_device_name(last()); }
    HostRoute entry_route() const {
        HostRoute route = parent.route;
        if (entry && !is_root()) {
            route.push_back(entry->host_name);
        }
        return route;
    }
};

bool same_folder(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

struct DosFileSystem::Impl {
    std::array<std::optional<Drive>, 26> drives;
    int current_drive = 2;
    std::map<int, Handle> handles;
    mutable FolderCache folders;
    std::uint64_t changes = 0;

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

    // The canonical drive folder, for what counts the drive's bytes.
    std::optional<fs::path> root_path(int number) const {
        const Drive* d = drive(number);
        std::error_code error;
        if (d == nullptr) {
            return std::nullopt;
        }
        fs::path canonical = fs::canonical(d->mapping.host_folder, error);
        if (error || !fs::is_directory(canonical, error)) {
            return std::nullopt;
        }
        return canonical;
    }

    // The one resolve step every operation starts with. Errors: the
    // parse's, or path_not_found when a folder on the way is missing;
    // whether the last name exists is each operation's own rule.
    DosResult<Resolved> resolve(std::string_view text, PathUse use) const {
        DosResult<Resolved> result;
        Resolved& r = result.value;
        const DosResult<DosPath> parsed = parse(text, use);
        r.path = parsed.value;
        if (!parsed.ok()) {
            result.error = parsed.error;
            return result;
        }
        r.parsed = true;
        result.error = DosError::path_not_found;
        const Drive* d = drive(r.path.drive);
        r.root = UniqueFd(::open(d->mapping.host_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!r.root.valid()) {
            return result;
        }
        r.parent.root = r.root.get();
        r.parent.fd = open_beneath(r.root.get(), {}, O_PATH | O_DIRECTORY);
        if (!r.parent.fd.valid()) {
            return result;
        }
        const std::vector<std::string>& components = r.path.components;
        for (std::size_t i = 0; i + 1 < components.size(); ++i) {
            const auto names = folders.names(r.parent.fd.get());
            const FolderName* name = names->find(components[i]);
            if (name == nullptr) {
                return result;
            }
            const FolderEntry entry = read_entry(r.parent, *names, *name);
            if (!entry.reachable || !entry.directory) {
                return result;
            }
            r.parent.route.push_back(name->host_name);
            r.parent.fd = open_beneath(r.root.get(), r.parent.route, O_PATH | O_DIRECTORY);
            if (!r.parent.fd.valid()) {
                return result;
            }
        }
        result.error = DosError::none;
        if (r.is_root()) {
            r.entry = FolderEntry{};
            r.entry->reachable = r.entry->directory = true;
            r.taken = true;
            return result;
        }
        r.names = folders.names(r.parent.fd.get());
        struct stat info {};
        const FolderName* name = r.names->find(r.last());
        r.taken = name != nullptr ||
                  ::fstatat(r.parent.fd.get(), r.last().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (name != nullptr) {
            FolderEntry entry = read_entry(r.parent, *r.names, *name);
            if (entry.reachable) {
                r.entry = std::move(entry);
            }
        }
        return result;
    }

    // A directory path that must name an existing folder: path_not_found
    // when it does not.
    DosResult<Resolved> resolve_folder(std::string_view text) const {
        DosResult<Resolved> result = resolve(text, PathUse::directory);
        if (result.ok() && (!result.value.entry || !result.value.entry->directory)) {
            result.error = DosError::path_not_found;
        }
        return result;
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

    // Opens a resolved entry that must be a regular file: a FIFO, socket
    // or device put in its place is refused at once instead of blocking.
    DosResult<int> open_file(const Resolved& r, int flags, OpenMode mode) {
        UniqueFd fd = open_beneath(r.root.get(), r.entry_route(), flags | O_NONBLOCK | O_NOCTTY);
        struct stat info {};
        if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return failure<int>(DosError::access_denied);
        }
        const int status = ::fcntl(fd.get(), F_GETFL);
        if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
            return failure<int>(DosError::access_denied);
        }
        return add_handle({fd.release(), mode, r.path.drive});
    }

    // Fails with disk_full when a file growing by `growth` bytes would pass
    // its drive's limit.
    DosError room_for(int drive_number, std::uint64_t growth) const {
        const Drive* d = drive(drive_number);
        if (growth == 0 || d == nullptr || !d->mapping.size_limit) {
            return DosError::none;
        }
        const std::optional<fs::path> base = root_path(drive_number);
        if (!base) {
            return DosError::access_denied;
        }
        return used_bytes(*base) + growth > *d->mapping.size_limit ? DosError::disk_full
                                                                   : DosError::none;
    }
};

DosFileSystem::DosFileSystem() : impl_(std::make_unique<Impl>()) {}

DosFileSystem::~DosFileSystem() {
    close_all();
}

std::uint64_t DosFileSystem::change_count() const {
    return impl_->changes;
}

// ---- Drives ----

void DosFileSystem::map_drive(int drive, DriveMapping mapping) {
    ++impl_->changes;
    if (drive >= 0 && drive < static_cast<int>(impl_->drives.size())) {
        impl_->drives[drive] = Drive{std::move(mapping), {}};
    }
}

void DosFileSystem::unmap_drive(int drive) {
    ++impl_->changes;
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
    const auto resolved = impl_->resolve_folder(path);
    if (!resolved.ok()) {
        return resolved.error;
    }
    const Resolved& r = resolved.value;
    impl_->drives[r.path.drive]->current = r.path.components;
    return DosError::none;
}

std::uint64_t DosFileSystem::free_bytes(int drive) const {
    const Drive* d = impl_->drive(drive);
    const std::optional<fs::path> base = impl_->root_path(drive);
    if (d == nullptr || !base) {
        return 0;
    }
    if (d->mapping.size_limit) {
        const std::uint64_t used = used_bytes(*base);
        return used >= *d->mapping.size_limit ? 0 : *d->mapping.size_limit - used;
    }
    std::error_code error;
    const auto space = fs::space(*base, error);
    return error ? 0 : space.available;
}

// ---- Paths ----

DosResult<DosPath> DosFileSystem::parse(std::string_view path) const {
    return impl_->parse(path, PathUse::pattern);
}

DosResult<UniqueFd> DosFileSystem::open_entry(std::string_view path) const {
    const auto resolved = impl_->resolve(path, PathUse::file);
    const Resolved& r = resolved.value;
    if (r.parsed && r.device()) {
        return failure<UniqueFd>(DosError::file_not_found);  // no host file behind a device
    }
    if (!resolved.ok()) {
        return failure<UniqueFd>(resolved.error);
    }
    if (!r.entry) {
        return failure<UniqueFd>(DosError::file_not_found);
    }
    UniqueFd fd = open_beneath(r.root.get(), r.entry_route(), O_PATH);
    if (!fd.valid()) {
        return failure<UniqueFd>(DosError::file_not_found);
    }
    return {std::move(fd), DosError::none};
}

DosResult<fs::path> DosFileSystem::host_path(std::string_view path) const {
    const auto entry = open_entry(path);
    if (!entry.ok()) {
        return failure<fs::path>(entry.error);
    }
    const std::optional<std::string> host = path_of(entry.value.get());
    if (!host) {
        return failure<fs::path>(DosError::file_not_found);
    }
    return {fs::path(*host), DosError::none};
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
    ++impl_->changes;
    const auto resolved = impl_->resolve(path, PathUse::file);
    if (!resolved.ok()) {
        return failure<int>(resolved.error);
    }
    const Resolved& r = resolved.value;
    if (r.device()) {
        if (!is_null_device(r.last())) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->add_handle({-1, mode, r.path.drive});
    }
    if (!r.entry) {
        return failure<int>(DosError::file_not_found);
    }
    const bool writing = mode != OpenMode::read;
    if (r.entry->directory || (writing && (r.entry->read_only || impl_->read_only(r.path.drive)))) {
        return failure<int>(DosError::access_denied);
    }
    const int flags = mode == OpenMode::read    ? O_RDONLY
                      : mode == OpenMode::write ? O_WRONLY
                                                : O_RDWR;
    return impl_->open_file(r, flags, mode);
}

DosResult<int> DosFileSystem::create(std::string_view path) {
    ++impl_->changes;
    auto resolved = impl_->resolve(path, PathUse::file);
    if (!resolved.ok()) {
        return failure<int>(resolved.error);
    }
    const Resolved& r = resolved.value;
    if (r.is_root()) {
        return failure<int>(DosError::access_denied);
    }
    if (r.device()) {
        if (!is_null_device(r.last())) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->add_handle({-1, OpenMode::read_write, r.path.drive});
    }
    if (impl_->read_only(r.path.drive)) {
        return failure<int>(DosError::access_denied);
    }
    if (r.entry) {
        if (r.entry->directory || r.entry->read_only) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->open_file(r, O_RDWR | O_TRUNC, OpenMode::read_write);
    }
    if (r.taken) {
        return failure<int>(DosError::access_denied);  // an entry that cannot be reached
    }
    const int fd = ::openat(r.parent.fd.get(), r.last().c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        impl_->folders.forget(r.parent.fd.get());
        return failure<int>(DosError::access_denied);
    }
    resolved.value.names.reset();  // unshared, the kept names change in place
    impl_->folders.created(r.parent.fd.get(), r.last());
    return impl_->add_handle({fd, OpenMode::read_write, r.path.drive});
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
    ++impl_->changes;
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
    return {dos_size(static_cast<std::uint64_t>(position)), DosError::none};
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
    ++impl_->changes;
    auto resolved = impl_->resolve(path, PathUse::file);
    if (!resolved.ok()) {
        return resolved.error;
    }
    const Resolved& r = resolved.value;
    if (r.device()) {
        return DosError::access_denied;
    }
    if (!r.entry) {
        return DosError::file_not_found;
    }
    if (r.entry->directory || r.entry->read_only || impl_->read_only(r.path.drive)) {
        return DosError::access_denied;
    }
    // The entry itself goes: for a symlink the link, not what it points at.
    if (::unlinkat(r.parent.fd.get(), r.entry->host_name.c_str(), 0) != 0) {
        impl_->folders.forget(r.parent.fd.get());
        return DosError::access_denied;
    }
    resolved.value.names.reset();  // unshared, the kept names change in place
    impl_->folders.removed(r.parent.fd.get(), r.entry->host_name);
    return DosError::none;
}

DosError DosFileSystem::rename(std::string_view from, std::string_view to) {
    ++impl_->changes;
    const auto source = impl_->resolve(from, PathUse::file);
    if (!source.value.parsed) {
        return source.error;
    }
    const auto target = impl_->resolve(to, PathUse::file);
    if (!target.value.parsed) {
        return target.error;
    }
    const Resolved& s = source.value;
    const Resolved& t = target.value;
    if (s.path.drive != t.path.drive) {
        return DosError::not_same_device;
    }
    if (!source.ok()) {
        return source.error;
    }
    if (s.device()) {
        return DosError::access_denied;
    }
    if (!s.entry) {
        return DosError::file_not_found;
    }
    if (s.is_root()) {
        return DosError::access_denied;  // a root has no name to change
    }
    if (!target.ok()) {
        return target.error;
    }
    if (t.is_root() || t.device() || impl_->read_only(s.path.drive) || t.taken) {
        return DosError::access_denied;
    }
    // DOS renames a directory only within its own folder.
    if (s.entry->directory && !same_folder(s.parent.fd.get(), t.parent.fd.get())) {
        return DosError::access_denied;
    }
    impl_->folders.forget(s.parent.fd.get());
    impl_->folders.forget(t.parent.fd.get());
    // Never over a name that appeared since it was found free.
    const int from_folder = s.parent.fd.get();
    const int to_folder = t.parent.fd.get();
    const char* from_name = s.entry->host_name.c_str();
    int done = ::renameat2(from_folder, from_name, to_folder, t.last().c_str(), RENAME_NOREPLACE);
    if (done != 0 && errno == EINVAL) {
        done = ::renameat(from_folder, from_name, to_folder, t.last().c_str());
    }
    return done == 0 ? DosError::none : DosError::access_denied;
}

DosError DosFileSystem::make_directory(std::string_view path) {
    ++impl_->changes;
    const auto resolved = impl_->resolve(path, PathUse::directory);
    if (!resolved.ok()) {
        return resolved.error;
    }
    const Resolved& r = resolved.value;
    if (r.is_root() || r.device() || impl_->read_only(r.path.drive) || r.taken) {
        return DosError::access_denied;
    }
    impl_->folders.forget(r.parent.fd.get());
    return ::mkdirat(r.parent.fd.get(), r.last().c_str(), 0777) == 0 ? DosError::none
                                                                     : DosError::access_denied;
}

DosError DosFileSystem::remove_directory(std::string_view path) {
    ++impl_->changes;
    const auto resolved = impl_->resolve_folder(path);
    if (!resolved.ok()) {
        return resolved.error;
    }
    const Resolved& r = resolved.value;
    if (r.is_root()) {
        return DosError::access_denied;  // a root stays
    }
    if (impl_->drives[r.path.drive]->current == r.path.components) {
        return DosError::remove_current_directory;
    }
    if (r.entry->symlink || impl_->read_only(r.path.drive)) {
        return DosError::access_denied;
    }
    impl_->folders.forget(r.parent.fd.get());
    const UniqueFd gone = open_beneath(r.root.get(), r.entry_route(), O_PATH | O_DIRECTORY);
    if (gone.valid()) {
        impl_->folders.forget(gone.get());
    }
    // The kernel refuses a folder that is not empty, hidden entries too.
    return ::unlinkat(r.parent.fd.get(), r.entry->host_name.c_str(), AT_REMOVEDIR) == 0
               ? DosError::none
               : DosError::access_denied;
}

DosResult<std::uint8_t> DosFileSystem::attributes(std::string_view path) const {
    const auto resolved = impl_->resolve(path, PathUse::file);
    if (!resolved.ok()) {
        return failure<std::uint8_t>(resolved.error);
    }
    const Resolved& r = resolved.value;
    if (r.is_root()) {
        return failure<std::uint8_t>(DosError::path_not_found);  // a root has no entry
    }
    if (r.device()) {
        return {0, DosError::none};
    }
    if (!r.entry) {
        return failure<std::uint8_t>(DosError::file_not_found);
    }
    return {attributes_of(*r.entry, impl_->read_only(r.path.drive)), DosError::none};
}

DosResult<std::vector<FindEntry>> DosFileSystem::find(std::string_view pattern,
                                                      std::uint8_t attributes) const {
    using Entries = std::vector<FindEntry>;
    const auto resolved = impl_->resolve(pattern, PathUse::pattern);
    if (!resolved.ok()) {
        return failure<Entries>(resolved.error);
    }
    const Resolved& r = resolved.value;
    if (r.is_root() || attributes == attribute::volume) {
        return failure<Entries>(DosError::no_more_files);  // a root has no entry, no label here
    }
    const std::string& wanted = r.last();
    Entries found;
    if (wanted.find('?') == std::string::npos && r.device()) {
        found.push_back({std::string(device_base(wanted)), 0, 0, dos_date_time(::time(nullptr))});
        return {found, DosError::none};
    }
    const bool read_only_drive = impl_->read_only(r.path.drive);
    if (r.path.components.size() > 1 && (attributes & attribute::directory) != 0) {
        struct stat info {};
        const DosDateTime date =
            ::fstat(r.parent.fd.get(), &info) == 0 ? dos_date_time(info.st_mtime) : DosDateTime{};
        for (const char* dots : {".", ".."}) {
            if (dos_name_matches(wanted, dots)) {
                found.push_back({dots, attribute::directory, 0, date});
            }
        }
    }
    const auto add = [&](const FolderName& name) {
        const FolderEntry entry = read_entry(r.parent, *r.names, name);
        const std::uint8_t bits = attributes_of(entry, read_only_drive);
        if (entry.reachable && passes_filter(bits, attributes)) {
            found.push_back({entry.dos_name, bits, dos_size(entry.size), entry.modified});
        }
    };
    if (wanted.find('?') == std::string::npos) {
        // Without wildcards a pattern matches its own name only.
        if (const FolderName* name = r.names->find(wanted)) {
            add(*name);
        }
    } else {
        for (const auto& name : r.names->all()) {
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
