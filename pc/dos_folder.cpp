#include "pc/dos_folder.h"

#include <dirent.h>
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

// Short host names keep their own name (first in host-name order wins a
// clash of case); every other entry then gets the lowest free NAME~n.
void assign_dos_names(std::vector<FolderName>& names) {
    std::set<std::string> taken;
    for (auto& name : names) {
        std::string upper = to_upper(name.host_name);
        if (is_short_host_name(name.host_name) && !DosFileSystem::is_device_name(upper) &&
            taken.insert(upper).second) {
            name.dos_name = std::move(upper);
        }
    }
    for (auto& name : names) {
        if (!name.dos_name.empty()) {
            continue;
        }
        const AliasParts parts = alias_parts(name.host_name);
        for (int number = 1;; ++number) {
            std::string alias = alias_name(parts, number);
            if (taken.insert(alias).second) {
                name.dos_name = std::move(alias);
                break;
            }
        }
    }
}

}  // namespace

FolderNames::FolderNames(std::vector<FolderName> names) : names_(std::move(names)) {
    by_dos_name_.resize(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) {
        by_dos_name_[i] = i;
    }
    std::sort(by_dos_name_.begin(), by_dos_name_.end(), [this](std::size_t a, std::size_t b) {
        return names_[a].dos_name < names_[b].dos_name;
    });
}

const FolderName* FolderNames::find(std::string_view dos_name) const {
    const auto it = std::lower_bound(
        by_dos_name_.begin(), by_dos_name_.end(), dos_name,
        [this](std::size_t index, std::string_view name) { return names_[index].dos_name < name; });
    return it == by_dos_name_.end() || names_[*it].dos_name != dos_name ? nullptr : &names_[*it];
}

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

FolderNames read_folder_names(const fs::path& folder) {
    DIR* stream = ::opendir(folder.c_str());
    if (stream == nullptr) {
        return {};
    }
    std::vector<FolderName> names;
    while (const dirent* item = ::readdir(stream)) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..") {
            names.push_back({std::string(name), {}});
        }
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end(),
              [](const FolderName& a, const FolderName& b) { return a.host_name < b.host_name; });
    assign_dos_names(names);
    return FolderNames(std::move(names));
}

FolderEntry read_entry(const fs::path& folder, const FolderName& name, const fs::path& root) {
    FolderEntry entry;
    entry.host_name = name.host_name;
    entry.dos_name = name.dos_name;
    entry.hidden = name.host_name.front() == '.';
    const fs::path path = folder / name.host_name;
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
