// The DOS file system's directory entries: remove, rename, make and remove
// folders, attributes, find.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "pc/drives/file_system_impl.h"
#include "pc/drives/name.h"

namespace zv::pc {

using namespace file_system_parts;

namespace {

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

bool same_folder(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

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
    auto source = impl_->resolve(from, PathUse::file);
    if (!source.value.parsed) {
        return source.error;
    }
    auto target = impl_->resolve(to, PathUse::file);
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
    // Never over a name that appeared since it was found free.
    const int from_folder = s.parent.fd.get();
    const int to_folder = t.parent.fd.get();
    const char* from_name = s.entry->host_name.c_str();
    const std::string to_name = t.new_host_name();
    int done = ::renameat2(from_folder, from_name, to_folder, to_name.c_str(), RENAME_NOREPLACE);
    if (done != 0 && errno == EINVAL) {
        done = ::renameat(from_folder, from_name, to_folder, to_name.c_str());
    }
    if (done != 0) {
        impl_->folders.forget(from_folder);
        impl_->folders.forget(to_folder);
        return DosError::access_denied;
    }
    // Unshared, the kept names change in place.
    const std::string moved = s.entry->host_name;
    source.value.names.reset();
    target.value.names.reset();
    impl_->folders.removed(from_folder, moved);
    impl_->folders.created(to_folder, to_name);
    return DosError::none;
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
    return ::mkdirat(r.parent.fd.get(), r.new_host_name().c_str(), 0777) == 0
               ? DosError::none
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
    const UniqueFd gone = open_beneath(r.root, r.entry_route(), O_PATH | O_DIRECTORY);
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
