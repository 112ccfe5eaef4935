#pragma once
// The names of the host folders DOS looks into, kept while each folder is
// unchanged, so that a lookup of one name reads no folder listing.
//
// A folder the kernel watches for us (folder_watch.h) is known unchanged
// until the watch reports a change we did not make ourselves: each lookup
// reads the reports first, so a host change made before it is always seen.
// Our own creates and removes change the kept names in place, and their
// reports are expected. A folder is watched from its first reading, and
// again once it holds still after a host change.
//
// Any other folder changes its modification and change times whenever an
// entry is added, removed or renamed in it, by us or by a host program; a
// listing is used again only while the folder's identity and both times
// are exactly those seen when it was read. A folder's times tick in steps
// (the clock's tick, or the file system's resolution): a listing read while
// the folder's times were still the current step is not used again without
// reading the folder again, since a change later in that same step would
// leave the times as they were.
//
// Each folder's name book (name_book.h) is kept for the whole run, also
// when its listing is dropped: the folder is named again as it was.

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pc/drives/folder.h"
#include "pc/drives/folder_watch.h"

namespace zv::pc {

class FolderCache {
  public:
    // The names of the folder a descriptor holds; none when it cannot be read.
    std::shared_ptr<const FolderNames> names(int folder);
    // Drops a folder's names after a change made through us.
    void forget(int folder);
    // Adds a name just created in a folder through us to the names kept,
    // so that they need not be named afresh. An unwatched folder is still
    // read again at its next lookup, since the host may change it too.
    void created(int folder, const std::string& host_name);
    // The same for a name just removed through us.
    void removed(int folder, const std::string& host_name);

  private:
    using Key = std::pair<dev_t, ino_t>;
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Identity& other) const;
    };
    struct Listing {
        Identity identity;
        std::shared_ptr<FolderNames> names;
        // False: read too soon after the folder's last change to be used
        // again without reading the folder; its names are still reused
        // when the folder holds the same host names.
        bool settled = false;
        // The host names in the order the folder lists them, but for those
        // removed since (still in `listed`) and a name created since, whose
        // place in that order is not known: listed again so, they are the
        // same names, with no sort.
        std::vector<std::string> listed;
        std::unordered_set<std::string> unlisted;
        std::string unplaced;
        // The kernel's watch on the folder, when it has one.
        std::optional<int> watch;
        // Our own name changes whose reports have not been read yet.
        std::vector<FolderChange> expected;
    };
    using Listings = std::map<Key, Listing>;
    // The kept listing of a folder a descriptor holds; end() when none.
    Listings::iterator listing_of(int folder);
    // Reads the watch's reports into the listings they concern.
    void take_changes();
    void take_change(const FolderChange& change);
    // Our own change: the names updated, its report expected.
    void note_own(int folder, FolderChange::Kind kind, const std::string& host_name);
    // Watches a folder whose settled listing still holds.
    void watch_settled(Listings::iterator listing, int folder);
    // Leaves a folder to its times, to be read again.
    void unwatch(Listing& listing);
    void drop(Listings::iterator listing);
    void drop_all();

    // By device and inode: the same folder however it was reached.
    Listings listings_;
    std::map<Key, NameBook> books_;
    FolderWatch watch_;
    std::map<int, Key> watched_;  // by watch
};

}  // namespace zv::pc
