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

FolderNames::FolderNames(const std::vector<std::string>& host_names, NameBook& book) {
    std::vector<std::string> dos_names = book.name(host_names);
    host_names_.reserve(host_names.size());
    for (std::size_t i = 0; i < host_names.size(); ++i) {
        host_names_.emplace(dos_names[i], host_names[i]);
        names_.emplace_hint(names_.end(), FolderName{host_names[i], std::move(dos_names[i]), {}});
    }
}

bool FolderNames::add(const std::string& host_name, NameBook& book) {
    const std::optional<std::string> own = own_dos_name(host_name);
    if (!own || find(*own) != nullptr || names_.find(host_name) != names_.end()) {
        return false;
    }
    book.created(host_name, *own);
    host_names_.emplace(*own, host_name);
    names_.insert(FolderName{host_name, *own, {}});
    return true;
}

bool FolderNames::remove(const std::string& host_name, NameBook& book) {
    const auto at = names_.find(host_name);
    if (at == names_.end()) {
        return false;
    }
    book.gone(host_name);
    host_names_.erase(at->dos_name);
    names_.erase(at);
    return true;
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
    const auto at = names_.find(host_name);
    if (at != names_.end()) {
        at->facts.reset();
    }
}

const FolderName* FolderNames::find(std::string_view dos_name) const {
    const auto it = host_names_.find(std::string(dos_name));
    if (it == host_names_.end()) {
        return nullptr;
    }
    const auto name = names_.find(it->second);
    return name == names_.end() ? nullptr : &*name;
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
