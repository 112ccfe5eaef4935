#include "pc/dos_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <set>

#include "common/text.h"
#include "pc/dos_name.h"

namespace zv::pc {
namespace fs = std::filesystem;

namespace {

// Fills in what stat says of the entry's target; false when it is no
// file or folder.
bool describe(const fs::path& target, FolderEntry& entry) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        return false;
    }
    entry.directory = S_ISDIR(info.st_mode);
    if (!entry.directory && !S_ISREG(info.st_mode)) {
        return false;
    }
    entry.read_only = !entry.directory && (info.st_mode & S_IWUSR) == 0;
    entry.size = entry.directory ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.modified = dos_date_time(info.st_mtime);
    return true;
}

FolderEntry read_entry(const fs::path& folder, const std::string& host_name, const fs::path& root) {
    FolderEntry entry;
    entry.host_name = host_name;
    entry.hidden = host_name.front() == '.';
    const fs::path path = folder / host_name;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        return entry;
    }
    entry.symlink = S_ISLNK(link.st_mode);
    fs::path target = path;
    if (entry.symlink) {
        std::error_code error;
        target = fs::canonical(path, error);
        if (error || !is_inside(root, target)) {
            return entry;
        }
    }
    if (describe(target, entry)) {
        entry.reachable = true;
        entry.target = target;
    }
    return entry;
}

// Short host names keep their own name (first in host-name order wins a
// clash of case); every other entry then gets the lowest free NAME~n.
void assign_dos_names(std::vector<FolderEntry>& entries) {
    std::set<std::string> taken;
    for (auto& entry : entries) {
        const std::string upper = to_upper(entry.host_name);
        if (is_short_host_name(entry.host_name) && !DosFileSystem::is_device_name(upper) &&
            taken.insert(upper).second) {
            entry.dos_name = upper;
        }
    }
    for (auto& entry : entries) {
        if (!entry.dos_name.empty()) {
            continue;
        }
        const AliasParts parts = alias_parts(entry.host_name);
        for (int number = 1;; ++number) {
            std::string alias = alias_name(parts, number);
            if (taken.insert(alias).second) {
                entry.dos_name = std::move(alias);
                break;
            }
        }
    }
}

}  // namespace

bool is_inside(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *r != *p) {
            return false;
        }
    }
    return true;
}

std::vector<FolderEntry> list_folder(const fs::path& folder, const fs::path& root) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().native());
    }
    std::sort(names.begin(), names.end());
    std::vector<FolderEntry> entries;
    entries.reserve(names.size());
    for (const auto& name : names) {
        entries.push_back(read_entry(folder, name, root));
    }
    assign_dos_names(entries);
    return entries;
}

const FolderEntry* find_dos_name(const std::vector<FolderEntry>& entries, std::string_view name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [name](const FolderEntry& e) { return e.dos_name == name; });
    return it == entries.end() ? nullptr : &*it;
}

DosDateTime dos_date_time(std::int64_t seconds_since_epoch) {
    const std::time_t time = static_cast<std::time_t>(seconds_since_epoch);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr || local.tm_year + 1900 < 1980) {
        return DosDateTime{};
    }
    if (local.tm_year + 1900 > 2107) {
        return DosDateTime{2107, 12, 31, 23, 59, 58};
    }
    return DosDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace zv::pc
