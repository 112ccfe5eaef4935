#include "pc/dos/folder_cache.h"

#include <algorithm>

namespace zv::pc {

namespace {

// Enough folders for the paths of a session; past it all are read afresh.
constexpr std::size_t folder_limit = 64;

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The coarsest step a file system could have stored this time in: a time
// on a whole second may come from one that keeps two-second steps, one on
// whole milliseconds from one that keeps 10 ms steps, and so on.
std::int64_t possible_step_nanoseconds(const timespec& time) {
    if (time.tv_nsec == 0) {
        return 2'000'000'000;
    }
    std::int64_t step = 1;
    while (step < 100'000'000 && time.tv_nsec % (step * 10) == 0) {
        step *= 10;
    }
    return step;
}

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// True when every change after `now` is bound to give the folder other
// times: both lie at least one whole step before it. `now` is read from
// the coarse clock the kernel stamps files with.
bool settled(const struct stat& info, const timespec& now) {
    for (const timespec& time : {info.st_mtim, info.st_ctim}) {
        if (nanoseconds(now) < nanoseconds(time) + possible_step_nanoseconds(time)) {
            return false;
        }
    }
    return true;
}

// Whether the host lists a folder as it did, with the name created since
// (when there is one) anywhere among the others.
bool listed_as(const std::vector<std::string>& now, const std::vector<std::string>& before,
               const std::string& created) {
    if (created.empty()) {
        return now == before;
    }
    if (now.size() != before.size() + 1) {
        return false;
    }
    std::size_t next = 0;
    bool placed = false;
    for (const std::string& name : now) {
        if (!placed && name == created) {
            placed = true;
        } else if (next == before.size() || name != before[next++]) {
            return false;
        }
    }
    return placed;
}

}  // namespace

bool FolderCache::Identity::operator==(const Identity& other) const {
    return device == other.device && inode == other.inode && same_time(modified, other.modified) &&
           same_time(changed, other.changed);
}

std::shared_ptr<const FolderNames> FolderCache::names(int folder) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::make_shared<const FolderNames>();
    }
    const Identity identity{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
    const std::pair key{info.st_dev, info.st_ino};
    const auto it = listings_.find(key);
    if (it != listings_.end() && it->second.settled && it->second.identity == identity) {
        return it->second.names;
    }
    std::vector<std::string> listed = read_host_names(folder);
    std::shared_ptr<const FolderNames> names;
    if (it != listings_.end() && !listed.empty() &&
        listed_as(listed, it->second.listed, it->second.unplaced)) {
        names = it->second.names;
    } else {
        std::vector<std::string> host_names = listed;
        std::sort(host_names.begin(), host_names.end());
        if (it != listings_.end() && it->second.names->names_of(host_names)) {
            names = it->second.names;  // the same entries: the same DOS names
        } else {
            names = std::make_shared<const FolderNames>(std::move(host_names));
        }
    }
    if (it == listings_.end() && listings_.size() >= folder_limit) {
        listings_.clear();
    }
    listings_[key] = Listing{identity, names, settled(info, now), std::move(listed), {}};
    return names;
}

// The folder's times have just changed, so its next lookup reads it again
// (the listing is not settled) and sees any change the host made as well.
void FolderCache::created(int folder, const std::string& host_name) {
    Listing* listing = listing_of(folder);
    if (listing == nullptr) {
        return;
    }
    std::optional<FolderNames> added = listing->names->adding(host_name);
    if (!added) {
        forget(folder);
        return;
    }
    listing->names = std::make_shared<const FolderNames>(std::move(*added));
    listing->settled = false;
    if (listing->unplaced.empty()) {
        listing->unplaced = host_name;
    } else {
        listing->listed.clear();  // two places unknown: sort the next listing
    }
}

void FolderCache::removed(int folder, const std::string& host_name) {
    Listing* listing = listing_of(folder);
    if (listing == nullptr) {
        return;
    }
    std::optional<FolderNames> rest = listing->names->removing(host_name);
    if (!rest) {
        forget(folder);
        return;
    }
    listing->names = std::make_shared<const FolderNames>(std::move(*rest));
    listing->settled = false;
    if (listing->unplaced == host_name) {
        listing->unplaced.clear();
    } else {
        const auto at = std::find(listing->listed.begin(), listing->listed.end(), host_name);
        if (at == listing->listed.end()) {
            listing->listed.clear();
        } else {
            listing->listed.erase(at);
        }
    }
}

FolderCache::Listing* FolderCache::listing_of(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) {
        return nullptr;
    }
    const auto it = listings_.find({info.st_dev, info.st_ino});
    return it == listings_.end() ? nullptr : &it->second;
}

void FolderCache::forget(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) == 0) {
        listings_.erase({info.st_dev, info.st_ino});
    }
}

}  // namespace zv::pc
