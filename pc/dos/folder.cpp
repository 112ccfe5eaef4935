#include "pc/dos/folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "pc/dos/name.h"
#include "platform/text.h"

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

}  // namespace

// Short host names keep their own name (first in host-name order wins a
// clash of case); every other entry then gets the lowest free NAME~n.
FolderNames::FolderNames(std::vector<std::string> host_names) {
    names_.reserve(host_names.size());
    by_dos_name_.reserve(host_names.size());
    for (auto& host_name : host_names) {
        names_.push_back({std::move(host_name), {}});
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        FolderName& name = names_[i];
        std::string upper = to_upper(name.host_name);
        if (is_short_host_name(name.host_name) && !DosFileSystem::is_device_name(upper) &&
            by_dos_name_.emplace(upper, i).second) {
            name.dos_name = std::move(upper);
        }
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        FolderName& name = names_[i];
        if (!name.dos_name.empty()) {
            continue;
        }
        const AliasParts parts = alias_parts(name.host_name);
        for (int number = 1;; ++number) {
            std::string alias = alias_name(parts, number);
            if (by_dos_name_.emplace(alias, i).second) {
                name.dos_name = std::move(alias);
                break;
            }
        }
    }
}

const FolderName* FolderNames::find(std::string_view dos_name) const {
    const auto it = by_dos_name_.find(std::string(dos_name));
    return it == by_dos_name_.end() ? nullptr : &names_[it->second];
}

bool FolderNames::names_of(const std::vector<std::string>& host_names) const {
    return std::equal(names_.begin(), names_.end(), host_names.begin(), host_names.end(),
                      [](const FolderName& name, const std::string& host_name) {
                          return name.host_name == host_name;
                      });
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

std::vector<std::string> read_host_names(const fs::path& folder) {
    std::vector<std::string> names;
    DIR* stream = ::opendir(folder.c_str());
    if (stream == nullptr) {
        return names;
    }
    while (const dirent* item = ::readdir(stream)) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

FolderEntry read_entry(const fs::path& folder, const FolderName& name, const fs::path& root) {
    FolderEntry entry;
    entry.host_name = name.host_name;
    entry.dos_name = name.dos_name;
    entry.hidden = name.host_name.front() == '.';
    std::string path = folder.native();
    if (path.empty() || path.back() != fs::path::preferred_separator) {
        path += fs::path::preferred_separator;
    }
    path += name.host_name;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        return entry;
    }
    entry.symlink = S_ISLNK(link.st_mode);
    fs::path target;
    if (entry.symlink) {
        std::error_code error;
        target = fs::canonical(path, error);
        if (error || !is_inside(root, target)) {
            return entry;
        }
    } else {
        target = std::move(path);
    }
    if (describe(target, entry)) {
        entry.reachable = true;
        entry.target = std::move(target);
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
