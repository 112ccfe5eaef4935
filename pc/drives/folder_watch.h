#pragma once
// The kernel's word (inotify) of every change to the folders whose names
// we keep: the kernel queues a change before the call that made it returns,
// so a lookup that first reads the queue knows whether a folder still holds
// what was read from it, with no listing and whatever its times say. Only
// for file systems whose every change passes through this kernel; a folder
// on any other (a network or user-space one) is never watched.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/drives/unique_fd.h"

namespace zv::pc {

struct FolderChange {
    enum class Kind {
        added,    // a name now stands for another entry or is new
        removed,  // a name gone, or moved away
        entry,    // what a name holds changed: its bytes, bits or times
        folder,   // the folder itself went, or the watch on it ended
        lost,     // the queue overflowed: any watched folder may have changed
    };
    Kind kind = Kind::lost;
    int watch = -1;
    std::string name;  // for added, removed and entry
};

class FolderWatch {
  public:
    FolderWatch();
    // A watch on the folder a descriptor holds (one folder, one watch,
    // however reached); none when it cannot be watched.
    std::optional<int> watch(int folder);
    void unwatch(int watch);
    // Every change queued since the last call, in order.
    std::vector<FolderChange> changes();

  private:
    UniqueFd queue_;
};

// Whether folders are watched at all: on unless turned off, as tests do to
// try the folder-time rule every other folder keeps.
void watch_folders(bool watch);

}  // namespace zv::pc
