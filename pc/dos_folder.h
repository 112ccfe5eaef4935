#pragma once
// One host folder as DOS sees it: its entries in host-name order, each with
// its DOS name (the host name in capitals, or a NAME~1 alias), attributes,
// size and date, and whether it may be reached at all. A symlink that leads
// out of the drive's folder, a dangling one, and anything that is neither a
// file nor a folder cannot be reached: it is never shown and never opened,
// but it still holds its name so that nothing is created through it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_file_system.h"

namespace zv::pc {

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
    std::filesystem::path target;  // canonical host path, when reachable
};

// True when a canonical path is the root or lies below it.
bool is_inside(const std::filesystem::path& root, const std::filesystem::path& path);

// The entries of a canonical folder inside the canonical root.
std::vector<FolderEntry> list_folder(const std::filesystem::path& folder,
                                     const std::filesystem::path& root);

// The entry holding a DOS name, reachable or not; null when there is none.
const FolderEntry* find_dos_name(const std::vector<FolderEntry>& entries, std::string_view name);

// A host time as DOS stores it (local time, years kept within 1980-2107).
DosDateTime dos_date_time(std::int64_t seconds_since_epoch);

}  // namespace zv::pc
