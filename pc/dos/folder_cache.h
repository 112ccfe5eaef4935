#pragma once
// The names of the host folders DOS looks into, kept while each folder is
// unchanged, so that a lookup of one name reads no folder listing. A
// folder changes its modification and change times whenever an entry is
// added, removed or renamed in it, by us or by a host program; a listing is
// used again only while the folder's identity and both times are exactly
// those seen when it was read. A folder's times tick in steps (the clock's
// tick, or the file system's resolution): a listing read while the folder's
// times were still the current step is not used again without reading the
// folder again, since a change later in that same step would leave the
// times as they were.

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "pc/dos/folder.h"

namespace zv::pc {

class FolderCache {
  public:
    // The names of the folder a descriptor holds; none when it cannot be read.
    std::shared_ptr<const FolderNames> names(int folder);
    // Drops a folder's names after a change made through us.
    void forget(int folder);
    // Adds a name just created in a folder through us to the names kept,
    // so that they need not be named afresh; the folder is still read
    // again at its next lookup, since the host may change it too.
    void created(int folder, const std::string& host_name);
    // The same for a name just removed through us.
    void removed(int folder, const std::string& host_name);

  private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Identity& other) const;
    };
    struct Listing {
        Identity identity;
        std::shared_ptr<const FolderNames> names;
        // False: read too soon after the folder's last change to be used
        // again without reading the folder; its names are still reused
        // when the folder holds the same host names.
        bool settled = false;
        // The host names in the order the folder lists them, but for a
        // name created since, whose place in that order is not known:
        // listed again so, they are the same names, with no sort.
        std::vector<std::string> listed;
        std::string unplaced;
    };
    // The kept listing of a folder a descriptor holds; null when none.
    Listing* listing_of(int folder);

    // By device and inode: the same folder however it was reached.
    std::map<std::pair<dev_t, ino_t>, Listing> listings_;
};

}  // namespace zv::pc
