#pragma once
// What the operations of the DOS file system share (file_system*.cpp): the
// drives, the open handles, the kept folder names and the one resolve step
// every operation starts with. Not for use outside pc/drives.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives/beneath.h"
#include "pc/drives/file_system.h"
#include "pc/drives/folder.h"
#include "pc/drives/folder_cache.h"
#include "pc/drives/name.h"
#include "pc/drives/path.h"

namespace zv::pc {

// The parts' own names, apart from the rest of the emulated PC's.
namespace file_system_parts {

struct Drive {
    DriveMapping mapping;
    // The drive's folder, held from the moment it was mapped: every path
    // is resolved beneath it, whatever becomes of its name meanwhile.
    UniqueFd folder;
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

// The name of a device without its extension (NUL.TXT is NUL).
inline std::string_view device_base(std::string_view component) {
    return component.substr(0, component.find('.'));
}

// A size or position as DOS holds it: 32 bits. What lies past them is shown
// as the largest DOS knows, never wrapped to a small number.
inline std::uint32_t dos_size(std::uint64_t bytes) {
    constexpr std::uint64_t largest = 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::min(bytes, largest));
}

// A DOS path resolved beneath its drive's folder: the folder holding its
// last name (for a root, the root itself) and what that name is there.
struct Resolved {
    DosPath path;
    bool parsed = false;
    int root = -1;  // the drive's folder, which the drive holds
    HostFolder parent;
    std::shared_ptr<const FolderNames> names;  // the parent's
    // The reachable entry the last name holds; for a root, the root.
    std::optional<FolderEntry> entry;
    // Whether anything, reachable or not, holds the last name.
    bool taken = false;

    const std::string& last() const { return path.components.back(); }
    // The host name a new entry of the last name takes: UTF-8.
    std::string new_host_name() const { return host_spelling(last()); }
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

}  // namespace file_system_parts

struct DosFileSystem::Impl {
    using Drive = file_system_parts::Drive;
    using Handle = file_system_parts::Handle;
    using Resolved = file_system_parts::Resolved;

    std::array<std::optional<Drive>, 26> drives;
    int current_drive = 2;
    std::map<int, Handle> handles;
    mutable FolderCache folders;
    std::uint64_t changes = 0;

    const Drive* drive(int number) const;
    // The folder a drive holds; -1 when it was removed (or never opened).
    int folder(int number) const;

    DosResult<DosPath> parse(std::string_view text, PathUse use) const;

    // The one resolve step every operation starts with. Errors: the
    // parse's, or path_not_found when a folder on the way is missing;
    // whether the last name exists is each operation's own rule.
    DosResult<Resolved> resolve(std::string_view text, PathUse use) const;

    // A directory path that must name an existing folder: path_not_found
    // when it does not.
    DosResult<Resolved> resolve_folder(std::string_view text) const;

    bool read_only(int number) const;

    DosResult<int> add_handle(Handle handle);

    // Opens a resolved entry that must be a regular file: a FIFO, socket
    // or device put in its place is refused at once instead of blocking.
    DosResult<int> open_file(const Resolved& r, int flags, OpenMode mode);

    // Fails with disk_full when a file growing by `growth` bytes would pass
    // its drive's limit.
    DosError room_for(int drive_number, std::uint64_t growth) const;
};

}  // namespace zv::pc
