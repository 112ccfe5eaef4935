#include "pc/drives/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "pc/drives/name.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

// Fills in what stat says of the entry's target; false when it is no
// file or folder.
bool describe(const FileFacts& facts, FolderEntry& entry) {
    entry.directory = S_ISDIR(facts.mode);
    if (!entry.directory && !S_ISREG(facts.mode)) {
        return false;
    }
    entry.read_only = !entry.directory && (facts.mode & S_IWUSR) == 0;
    entry.size = entry.directory ? 0 : static_cast<std::uint64_t>(facts.size);
    entry.modified = dos_date_time(facts.modified);
    return true;
}

// Whether a host name in capitals is exactly these capitals.
bool same_capitals(std::string_view host_name, std::string_view capitals) {
    return std::equal(host_name.begin(), host_name.end(), capitals.begin(), capitals.end(),
                      [](char host, char capital) {
                          return (host >= 'a' && host <= 'z' ? host - 'a' + 'A' : host) == capital;
                      });
}

DosDateTime local_dos_date_time(std::int64_t seconds_since_epoch) {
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

}  // namespace

// Short host names keep their own name (first in host-name order wins a
// clash of case); every other name then takes its alias. Names whose alias
// parts agree count on from ~1 in host-name order, each from where the
// last of its kind stopped, so a folder is named in linear time.
FolderNames::FolderNames(std::vector<std::string> host_names) {
    names_.reserve(host_names.size());
    by_dos_name_.reserve(host_names.size());
    for (auto& host_name : host_names) {
        names_.push_back({std::move(host_name), {}, {}});
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        FolderName& name = names_[i];
        std::string upper = to_upper(name.host_name);
        if (is_short_host_name(name.host_name) && !DosFileSystem::is_device_name(upper) &&
            by_dos_name_.emplace(upper, i).second) {
            name.dos_name = std::move(upper);
        }
    }
    std::unordered_map<std::string, int> next_number;  // by alias parts
    for (std::size_t i = 0; i < names_.size(); ++i) {
        FolderName& name = names_[i];
        if (!name.dos_name.empty()) {
            continue;
        }
        const AliasParts parts = alias_parts(name.host_name);
        int& number = next_number[parts.base + '.' + parts.extension];
        for (;;) {
            std::string alias = alias_name(parts, ++number);
            if (by_dos_name_.emplace(alias, i).second) {
                name.dos_name = std::move(alias);
                break;
            }
        }
    }
}

bool FolderNames::add(const std::string& host_name) {
    std::string upper = to_upper(host_name);
    if (!is_short_host_name(host_name) || DosFileSystem::is_device_name(upper) ||
        find(upper) != nullptr) {
        return false;
    }
    // No other host name claims these capitals (it would hold them), and no
    // alias was ever tried on them (it would have taken them), so naming
    // the folder afresh gives every other name what it has now.
    const auto at = place_of(host_name);
    if (at != names_.end() && at->host_name == host_name) {
        return false;
    }
    const std::size_t place = static_cast<std::size_t>(at - names_.begin());
    names_.insert(at, {host_name, std::move(upper), {}});
    shift_places(place, 1);
    by_dos_name_.emplace(names_[place].dos_name, place);
    return true;
}

// An alias always holds a '~', and these capitals no other host name's:
// no alias was ever tried on them and no other name waits for them.
bool FolderNames::remove(const std::string& host_name) {
    const auto at = place_of(host_name);
    if (at == names_.end() || at->host_name != host_name || at->dos_name != to_upper(host_name) ||
        at->dos_name.find('~') != std::string::npos) {
        return false;
    }
    const std::string_view capitals = at->dos_name;
    for (const FolderName& name : names_) {
        if (&name != &*at && same_capitals(name.host_name, capitals)) {
            return false;
        }
    }
    const std::size_t place = static_cast<std::size_t>(at - names_.begin());
    by_dos_name_.erase(at->dos_name);
    names_.erase(at);
    shift_places(place + 1, -1);
    return true;
}

std::optional<FolderNames> FolderNames::adding(const std::string& host_name) const {
    FolderNames added = *this;
    return added.add(host_name) ? std::optional<FolderNames>(std::move(added)) : std::nullopt;
}

std::optional<FolderNames> FolderNames::removing(const std::string& host_name) const {
    FolderNames rest = *this;
    return rest.remove(host_name) ? std::optional<FolderNames>(std::move(rest)) : std::nullopt;
}

void FolderNames::keep_facts(bool keep) {
    keeps_facts_ = keep;
    if (!keep) {
        for (const FolderName& name : names_) {
            name.facts.reset();
        }
    }
}

void FolderNames::forget_facts(const std::string& host_name) {
    const auto at = place_of(host_name);
    if (at != names_.end() && at->host_name == host_name) {
        at->facts.reset();
    }
}

std::vector<FolderName>::const_iterator FolderNames::place_of(const std::string& host_name) const {
    return std::lower_bound(
        names_.begin(), names_.end(), host_name,
        [](const FolderName& name, const std::string& host) { return name.host_name < host; });
}

// Only the places of the names after a change move.
void FolderNames::shift_places(std::size_t from, int by) {
    for (auto& [dos_name, place] : by_dos_name_) {
        if (place >= from) {
            place = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(place) + by);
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

std::vector<std::string> read_host_names(int folder) {
    std::vector<std::string> names;
    // A descriptor of its own, so that reading moves no offset of another.
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* stream = listing.valid() ? ::fdopendir(listing.get()) : nullptr;
    if (stream == nullptr) {
        return names;
    }
    listing.release();  // the stream closes it
    while (const dirent* item = ::readdir(stream)) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    return names;
}

FolderEntry read_entry(const HostFolder& folder, const FolderNames& names, const FolderName& name) {
    FolderEntry entry;
    entry.host_name = name.host_name;
    entry.dos_name = name.dos_name;
    entry.hidden = name.host_name.front() == '.';
    if (name.facts && names.keeps_facts()) {
        entry.reachable = describe(*name.facts, entry);
        return entry;
    }
    struct stat info {};
    if (::fstatat(folder.fd.get(), name.host_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return entry;
    }
    entry.symlink = S_ISLNK(info.st_mode);
    if (entry.symlink) {
        HostRoute route = folder.route;
        route.push_back(name.host_name);
        const UniqueFd target = open_beneath(folder.root, route, O_PATH);
        if (!target.valid() || ::fstat(target.get(), &info) != 0) {
            return entry;
        }
    }
    const FileFacts facts{info.st_mode, info.st_size, info.st_mtime};
    entry.reachable = describe(facts, entry);
    // A folder's date moves with what is in it, which its parent's watch
    // does not see; a link leads where its folder's watch does not look.
    if (names.keeps_facts() && !entry.symlink && S_ISREG(info.st_mode) && info.st_nlink == 1) {
        name.facts = facts;
    }
    return entry;
}

// Files written together share their second: the last one converted is
// kept, since the conversion through the time zone rules dominates a
// listing's cost.
DosDateTime dos_date_time(std::int64_t seconds_since_epoch) {
    thread_local std::int64_t last_seconds = 0;
    thread_local DosDateTime last_result;
    thread_local bool has_last = false;
    if (has_last && seconds_since_epoch == last_seconds) {
        return last_result;
    }
    last_result = local_dos_date_time(seconds_since_epoch);
    last_seconds = seconds_since_epoch;
    has_last = true;
    return last_result;
}

}  // namespace zv::pc
