#include "pc/drives/folder_cache.h"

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

// Whether the host lists a folder as it did, without the names removed
// since and with the name created since (when there is one) anywhere
// among the others.
bool listed_as(const std::vector<std::string>& now, const std::vector<std::string>& before,
               const std::unordered_set<std::string>& removed, const std::string& created) {
    std::size_t next = 0;
    bool placed = created.empty();
    const auto skip_removed = [&] {
        while (next < before.size() && removed.count(before[next]) != 0) {
            ++next;
        }
    };
    for (const std::string& name : now) {
        if (!placed && name == created) {
            placed = true;
            continue;
        }
        skip_removed();
        if (next == before.size() || name != before[next++]) {
            return false;
        }
    }
    skip_removed();
    return placed && next == before.size();
}

}  // namespace

bool FolderCache::Identity::operator==(const Identity& other) const {
    return device == other.device && inode == other.inode && same_time(modified, other.modified) &&
           same_time(changed, other.changed);
}

std::shared_ptr<const FolderNames> FolderCache::names(int folder) {
    take_changes();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::make_shared<const FolderNames>();
    }
    const Identity identity{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
    const Key key{info.st_dev, info.st_ino};
    const auto it = listings_.find(key);
    if (it != listings_.end()) {
        Listing& kept = it->second;
        if (kept.watch) {
            return kept.names;
        }
        if (kept.settled && kept.identity == identity) {
            watch_settled(it, folder);
            return kept.names;
        }
    }
    // A folder seen for the first time is watched before it is read: a
    // change from then on is reported. One the host changed is left to its
    // times until it holds still.
    const std::optional<int> watch =
        it == listings_.end() ? watch_.watch(folder) : std::optional<int>{};
    std::vector<std::string> listed = read_host_names(folder);
    std::shared_ptr<FolderNames> names;
    if (it != listings_.end() && !listed.empty() &&
        listed_as(listed, it->second.listed, it->second.unlisted, it->second.unplaced)) {
        names = it->second.names;
    } else {
        std::vector<std::string> host_names = listed;
        std::sort(host_names.begin(), host_names.end());
        if (it != listings_.end() && it->second.names->names_of(host_names)) {
            names = it->second.names;  // the same entries: the same DOS names
        } else {
            names = std::make_shared<FolderNames>(host_names, books_[key]);
        }
    }
    names->keep_facts(watch.has_value());
    if (it == listings_.end() && listings_.size() >= folder_limit) {
        drop_all();
    }
    listings_[key] =
        Listing{identity, names, settled(info, now), std::move(listed), {}, {}, watch, {}};
    if (watch) {
        watched_[*watch] = key;
    }
    return names;
}

void FolderCache::created(int folder, const std::string& host_name) {
    note_own(folder, FolderChange::Kind::added, host_name);
}

void FolderCache::removed(int folder, const std::string& host_name) {
    note_own(folder, FolderChange::Kind::removed, host_name);
}

// The folder's times have just changed, so an unwatched folder's next
// lookup reads it again (the listing is not settled) and sees any change
// the host made as well. Names someone still holds are changed on a copy.
void FolderCache::note_own(int folder, FolderChange::Kind kind, const std::string& host_name) {
    const auto it = listing_of(folder);
    if (it == listings_.end()) {
        return;
    }
    Listing& listing = it->second;
    NameBook& book = books_[it->first];
    const bool adding = kind == FolderChange::Kind::added;
    if (listing.names.use_count() != 1) {
        listing.names = std::make_shared<FolderNames>(*listing.names);
    }
    if (!(adding ? listing.names->add(host_name, book) : listing.names->remove(host_name, book))) {
        drop(it);
        return;
    }
    listing.settled = false;
    if (listing.watch) {
        listing.expected.push_back({kind, *listing.watch, host_name});
    }
    // A name made again is listed in a place of its own: its old one is
    // still skipped.
    if (adding) {
        if (listing.unplaced.empty()) {
            listing.unplaced = host_name;
        } else {
            listing.listed.clear();  // two places unknown: sort the next listing
            listing.unlisted.clear();
        }
    } else if (listing.unplaced == host_name) {
        listing.unplaced.clear();
    } else {
        listing.unlisted.insert(host_name);
    }
}

// A report not found among our own changes' is a host change: the folder
// is read again, and is left to its times while the host keeps changing
// it, so that a busy host program does not flood us with reports. What a
// name holds is read again after any report of it. Our own reports all
// came before the call that reads them returned: one still missing
// leaves the folder in doubt.
void FolderCache::take_changes() {
    for (const FolderChange& change : watch_.changes()) {
        take_change(change);
    }
    for (auto& [key, listing] : listings_) {
        if (!listing.expected.empty()) {
            unwatch(listing);
        }
    }
}

void FolderCache::take_change(const FolderChange& change) {
    if (change.kind == FolderChange::Kind::lost) {
        for (auto& [key, listing] : listings_) {
            if (listing.watch) {
                unwatch(listing);
            }
        }
        return;
    }
    const auto watched = watched_.find(change.watch);
    const auto it = watched == watched_.end() ? listings_.end() : listings_.find(watched->second);
    if (it == listings_.end()) {
        return;
    }
    if (change.kind == FolderChange::Kind::folder) {
        drop(it);
        return;
    }
    Listing& listing = it->second;
    listing.names->forget_facts(change.name);
    if (change.kind == FolderChange::Kind::entry) {
        return;
    }
    const auto own = std::find_if(
        listing.expected.begin(), listing.expected.end(),
        [&](const FolderChange& c) { return c.kind == change.kind && c.name == change.name; });
    if (own == listing.expected.end()) {
        unwatch(listing);
    } else {
        listing.expected.erase(own);
    }
}

// Settled, the folder's times would have moved with any change since it
// was read: the same times once the watch is on mean none came between.
void FolderCache::watch_settled(Listings::iterator listing, int folder) {
    const std::optional<int> watch = watch_.watch(folder);
    if (!watch) {
        return;
    }
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !(Identity{info.st_dev, info.st_ino, info.st_mtim,
                                                  info.st_ctim} == listing->second.identity)) {
        watch_.unwatch(*watch);
        return;
    }
    listing->second.watch = watch;
    listing->second.names->keep_facts(true);
    watched_[*watch] = listing->first;
}

// The names are read again at the next lookup, and what they hold.
void FolderCache::unwatch(Listing& listing) {
    if (listing.watch) {
        watch_.unwatch(*listing.watch);
        watched_.erase(*listing.watch);
        listing.watch.reset();
    }
    listing.settled = false;
    listing.expected.clear();
    listing.names->keep_facts(false);
}

FolderCache::Listings::iterator FolderCache::listing_of(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) {
        return listings_.end();
    }
    return listings_.find({info.st_dev, info.st_ino});
}

void FolderCache::forget(int folder) {
    const auto it = listing_of(folder);
    if (it != listings_.end()) {
        drop(it);
    }
}

void FolderCache::drop(Listings::iterator listing) {
    unwatch(listing->second);
    listings_.erase(listing);
}

void FolderCache::drop_all() {
    while (!listings_.empty()) {
        drop(listings_.begin());
    }
}

}  // namespace zv::pc
