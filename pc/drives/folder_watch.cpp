#include "pc/drives/folder_watch.h"

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

namespace zv::pc {

namespace {

std::atomic<bool> watching{true};

constexpr std::uint32_t name_changes = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM;
constexpr std::uint32_t entry_changes = IN_MODIFY | IN_ATTRIB;
// A folder moved keeps its names; only its parent's change.
constexpr std::uint32_t folder_changes = IN_DELETE_SELF;
// Sent whether asked for or not.
constexpr std::uint32_t watch_ends = IN_UNMOUNT | IN_IGNORED;

// About a thousand reports.
constexpr int flood_bytes = 32768;

// File systems that only this kernel writes to.
bool local_file_system(int folder) {
    static constexpr std::array<unsigned long, 10> local = {
        EXT4_SUPER_MAGIC,      TMPFS_MAGIC, XFS_SUPER_MAGIC,   BTRFS_SUPER_MAGIC,
        F2FS_SUPER_MAGIC,      RAMFS_MAGIC, MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC,
        OVERLAYFS_SUPER_MAGIC, 0x3153464a /* JFS */};
    struct statfs info {};
    return ::fstatfs(folder, &info) == 0 &&
           std::find(local.begin(), local.end(), static_cast<unsigned long>(info.f_type)) !=
               local.end();
}

FolderChange change_of(const inotify_event& event) {
    FolderChange change;
    change.watch = event.wd;
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        return change;
    }
    if ((event.mask & (folder_changes | watch_ends)) != 0) {
        change.kind = FolderChange::Kind::folder;
        return change;
    }
    change.name = event.len > 0 ? event.name : "";
    change.kind = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0     ? FolderChange::Kind::added
                  : (event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0 ? FolderChange::Kind::removed
                                                                    : FolderChange::Kind::entry;
    return change;
}

}  // namespace

FolderWatch::FolderWatch() : queue_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

// The kernel takes a path only: the descriptor's own entry in /proc names
// the very folder it holds, whatever became of the path it was reached by.
std::optional<int> FolderWatch::watch(int folder) {
    if (!watching || !queue_.valid() || !local_file_system(folder)) {
        return std::nullopt;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    const int watch = ::inotify_add_watch(
        queue_.get(), self.c_str(),
        name_changes | entry_changes | folder_changes | IN_ONLYDIR | IN_EXCL_UNLINK);
    if (watch < 0) {
        return std::nullopt;
    }
    return watch;
}

void FolderWatch::unwatch(int watch) {
    ::inotify_rm_watch(queue_.get(), watch);
}

// Only what was queued when asked: a host program changing a folder
// without pause would otherwise keep the reading going for ever. What it
// queues later is a change after this lookup began, read at the next.
std::vector<FolderChange> FolderWatch::changes() {
    std::vector<FolderChange> found;
    int queued = 0;
    if (!queue_.valid()) {
        return found;  // nothing is watched
    }
    if (::ioctl(queue_.get(), FIONREAD, &queued) != 0) {
        return {FolderChange{}};  // unread: anything may have changed
    }
    // A flood of changes (a host program busy in a folder) is taken as
    // such, unread: told one by one they would cost more than reading
    // every folder again.
    const bool flood = queued > flood_bytes;
    if (flood) {
        found.push_back(FolderChange{});
    }
    alignas(inotify_event) std::array<char, 16384> buffer;
    while (queued > 0) {
        const std::size_t wanted = std::min(buffer.size(), static_cast<std::size_t>(queued));
        const ssize_t got = ::read(queue_.get(), buffer.data(), wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            found.push_back(FolderChange{});
            break;
        }
        queued -= static_cast<int>(got);
        if (flood) {
            continue;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            found.push_back(change_of(*event));
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return found;
}

void watch_folders(bool watch) {
    watching = watch;
}

}  // namespace zv::pc
