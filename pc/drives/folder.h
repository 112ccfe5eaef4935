#pragma once
// One host folder as DOS sees it: its names in host-name order, each with
// its DOS name (the host name in code page 437 capitals, or a NAME~1 alias),
// and, read when asked for one entry, its attributes, size and date and
// whether it may be reached at all. A symlink that leads out of the drive's
// folder, a dangling one, and anything that is neither a file nor a folder
// cannot be reached: it is never shown and never opened, but it still holds
// its name so that nothing is created through it.
//
// The names are the folder's name book's (name_book.h), so they stay true as
// long as the folder holds the same entries; what an entry is (its kind,
// size, date, bits, where a symlink leads) can change without the folder
// changing and is read again each time, but for a plain file of a watched
// folder (folder_watch.h), whose changes the kernel reports: what stat said
// of it is kept with its name until then.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc/drives/beneath.h"
#include "pc/drives/file_system.h"
#include "pc/drives/name_book.h"

namespace zv::pc {

// What stat said of a plain file with no other link: a write, a change of
// its bits or times, a rename or removal, all reach its folder's watch.
struct FileFacts {
    mode_t mode = 0;
    off_t size = 0;
    std::time_t modified = 0;
};

struct FolderName {
    std::string host_name;
    std::string dos_name;
    // Kept only while the folder is watched.
    mutable std::optional<FileFacts> facts;
};

// Host-name order, also looked up by a host name alone.
struct HostNameOrder {
    using is_transparent = void;
    bool operator()(const FolderName& a, const FolderName& b) const {
        return a.host_name < b.host_name;
    }
    bool operator()(const FolderName& a, std::string_view b) const { return a.host_name < b; }
    bool operator()(std::string_view a, const FolderName& b) const { return a < b.host_name; }
};

// A name is found, added and removed in logarithmic time, so that a walk
// over a folder that deletes or makes a name at each step stays linear.
class FolderNames {
  public:
    using Names = std::set<FolderName, HostNameOrder>;

    FolderNames() = default;
    // Names each host name (given in host-name order) as the book says.
    FolderNames(const std::vector<std::string>& host_names, NameBook& book);
    // In host-name order.
    const Names& all() const { return names_; }
    // Whether these are the names of exactly these host names.
    bool names_of(const std::vector<std::string>& host_names) const;
    // The name holding a DOS name, reachable or not; null when there is none.
    const FolderName* find(std::string_view dos_name) const;
    // Adds a host name just created through DOS, which takes its own name
    // in capitals; the other names keep theirs. False, and nothing changed,
    // when it is there already, would take an alias or clash with a DOS name.
    bool add(const std::string& host_name, NameBook& book);
    // Removes a host name gone through DOS: false when it is not there.
    bool remove(const std::string& host_name, NameBook& book);

    // Whether facts of plain files are kept with their names.
    bool keeps_facts() const { return keeps_facts_; }
    void keep_facts(bool keep);
    // Drops what is kept of one host name.
    void forget_facts(const std::string& host_name);

  private:
    Names names_;
    std::unordered_map<std::string, std::string> host_names_;  // by DOS name
    bool keeps_facts_ = false;
};

struct FolderEntry {
    std::string host_name;
    std::string dos_name;
    bool reachable = false;
    bool directory = false;
    bool symlink = false;
    bool hidden = false;     // host name starts with a dot
    bool read_only = false;  // a file without its owner's write bit
    std::uint64_t size = 0;
    DosDateTime modified;
};

// A folder reached beneath a drive's folder: the way there and a
// descriptor of what was found on it.
struct HostFolder {
    int root = -1;  // the drive's folder, owned by the caller
    HostRoute route;
    UniqueFd fd;  // O_PATH
};

// The host names of a folder in the order the host lists them; none when
// it cannot be read.
std::vector<std::string> read_host_names(int folder);

// What one name of a folder is now; a symlink is followed beneath the root.
// The facts kept with a name are used, and those read kept, when `names`
// (the names it belongs to) keeps them.
FolderEntry read_entry(const HostFolder& folder, const FolderNames& names, const FolderName& name);

// A host time as DOS stores it (local time, years kept within 1980-2107).
DosDateTime dos_date_time(std::int64_t seconds_since_epoch);

}  // namespace zv::pc
