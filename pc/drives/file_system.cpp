// Every operation resolves its DOS path once, beneath the drive's folder
// (see beneath.h), into the folder that holds its last name and what that
// name is, and then acts relative to that folder's descriptor: a host
// process that swaps folders meanwhile cannot lead it out. Host names come
// from the folders' listings or are validated 8.3 names: nothing of the DOS
// text reaches the host as a path. Writes on a read-only drive are refused
// with access_denied, as for a read-only file.

#include "pc/drives/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "pc/drives/file_system_impl.h"
#include "pc/drives/name.h"
#include "platform/text.h"

namespace zv::pc {

using namespace file_system_parts;
namespace fs = std::filesystem;

namespace {

constexpr int first_handle = 5;
constexpr int handle_limit = 20;  // FILES=20: handles 5 to 19 for files

// The bytes of the plain files below a folder, walked by descriptors one
// folder inside the other, never through a symlink: a name swapped
// meanwhile cannot lead the count elsewhere.
std::uint64_t used_bytes(int root) {
    std::uint64_t total = 0;
    std::vector<DIR*> open_folders;
    const auto enter = [&](int folder, const char* name) {
        const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* stream = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (stream != nullptr) {
            open_folders.push_back(stream);
        } else if (fd >= 0) {
            ::close(fd);
        }
    };
    enter(root, ".");
    while (!open_folders.empty()) {
        DIR* stream = open_folders.back();
        const dirent* item = ::readdir(stream);
        if (item == nullptr) {
            ::closedir(stream);
            open_folders.pop_back();
            continue;
        }
        const std::string_view name = item->d_name;
        struct stat info {};
        if (name == "." || name == ".." ||
            ::fstatat(::dirfd(stream), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            total += static_cast<std::uint64_t>(info.st_size);
        } else if (S_ISDIR(info.st_mode)) {
            enter(::dirfd(stream), item->d_name);
        }
    }
    return total;
}

}  // namespace

const Drive* DosFileSystem::Impl::drive(int number) const {
    if (number < 0 || number >= static_cast<int>(drives.size()) || !drives[number]) {
        return nullptr;
    }
    return &*drives[number];
}

int DosFileSystem::Impl::folder(int number) const {
    const Drive* d = drive(number);
    struct stat info {};
    if (d == nullptr || ::fstat(d->folder.get(), &info) != 0 || info.st_nlink == 0) {
        return -1;
    }
    return d->folder.get();
}

DosResult<DosPath> DosFileSystem::Impl::parse(std::string_view text, PathUse use) const {
    return parse_dos_path(
        text, current_drive,
        [this](int number) -> const std::vector<std::string>* {
            const Drive* d = drive(number);
            return d == nullptr ? nullptr : &d->current;
        },
        use);
}

DosResult<Resolved> DosFileSystem::Impl::resolve(std::string_view text, PathUse use) const {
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
    r.root = folder(r.path.drive);
    if (r.root < 0) {
        return result;
    }
    r.parent.root = r.root;
    r.parent.fd = open_beneath(r.root, {}, O_PATH | O_DIRECTORY);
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
        r.parent.fd = open_beneath(r.root, r.parent.route, O_PATH | O_DIRECTORY);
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
    r.taken = name != nullptr || ::fstatat(r.parent.fd.get(), r.new_host_name().c_str(), &info,
                                           AT_SYMLINK_NOFOLLOW) == 0;
    if (name != nullptr) {
        FolderEntry entry = read_entry(r.parent, *r.names, *name);
        if (entry.reachable) {
            r.entry = std::move(entry);
        }
    }
    return result;
}

DosResult<Resolved> DosFileSystem::Impl::resolve_folder(std::string_view text) const {
    DosResult<Resolved> result = resolve(text, PathUse::directory);
    if (result.ok() && (!result.value.entry || !result.value.entry->directory)) {
        result.error = DosError::path_not_found;
    }
    return result;
}

bool DosFileSystem::Impl::read_only(int number) const {
    const Drive* d = drive(number);
    return d != nullptr && d->mapping.read_only;
}

DosResult<int> DosFileSystem::Impl::add_handle(Handle handle) {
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

DosResult<int> DosFileSystem::Impl::open_file(const Resolved& r, int flags, OpenMode mode) {
    UniqueFd fd = open_beneath(r.root, r.entry_route(), flags | O_NONBLOCK | O_NOCTTY);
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

DosError DosFileSystem::Impl::room_for(int drive_number, std::uint64_t growth) const {
    const Drive* d = drive(drive_number);
    if (growth == 0 || d == nullptr || !d->mapping.size_limit) {
        return DosError::none;
    }
    const int root = folder(drive_number);
    if (root < 0) {
        return DosError::access_denied;
    }
    return used_bytes(root) + growth > *d->mapping.size_limit ? DosError::disk_full
                                                              : DosError::none;
}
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
        UniqueFd folder(::open(mapping.host_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        impl_->drives[drive] = Drive{std::move(mapping), std::move(folder), {}};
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
    const int folder = impl_->folder(drive);
    if (folder < 0) {
        return 0;
    }
    if (d->mapping.size_limit) {
        const std::uint64_t used = used_bytes(folder);
        return used >= *d->mapping.size_limit ? 0 : *d->mapping.size_limit - used;
    }
    struct statvfs space {};
    return ::fstatvfs(folder, &space) != 0
               ? 0
               : static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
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
    UniqueFd fd = open_beneath(r.root, r.entry_route(), O_PATH);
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

DosResult<std::string> DosFileSystem::host_name(std::string_view path) const {
    const auto resolved = impl_->resolve(path, PathUse::file);
    const Resolved& r = resolved.value;
    if (!resolved.ok() || r.is_root()) {
        return failure<std::string>(resolved.ok() ? DosError::path_not_found : resolved.error);
    }
    if (!r.entry || r.device()) {
        return failure<std::string>(DosError::file_not_found);
    }
    return {r.entry->host_name, DosError::none};
}

bool DosFileSystem::is_device_name(std::string_view component) {
    static constexpr std::array<std::string_view, 12> devices = {"NUL",  "CON",  "PRN",  "AUX",
                                                                 "COM1", "COM2", "COM3", "COM4",
                                                                 "LPT1", "LPT2", "LPT3", "CLOCK$"};
    const std::string base = to_upper(device_base(component));
    return std::find(devices.begin(), devices.end(), base) != devices.end();
}

}  // namespace zv::pc
