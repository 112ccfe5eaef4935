#include "pc/runtime/folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace zv::pc {

namespace {

// Folders held open at once on the way down. A folder with something in it
// below that is moved up into the top folder, where it is reached again
// with fewer above it: the descriptors held bound the walk, not the depth.
constexpr int held_levels = 16;
constexpr char moved_prefix[] = ".zorpc-deeper-";

struct Level {
    int folder = -1;
    off_t resume = 0;              // where its listing goes on (a getdents cookie)
    bool removed = false;          // something went in this pass: another follows
    char name[NAME_MAX + 1] = {};  // its name in the level above
};

bool is_dot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

enum class Removal { gone, stays, holds_something };

Removal remove_name(int folder, const char* name) {
    if (unlinkat(folder, name, 0) == 0) {
        return Removal::gone;
    }
    if (errno != EISDIR && errno != EPERM) {
        return Removal::stays;
    }
    if (unlinkat(folder, name, AT_REMOVEDIR) == 0) {
        return Removal::gone;
    }
    return errno == ENOTEMPTY || errno == EEXIST ? Removal::holds_something : Removal::stays;
}

// The name of the number-th folder moved up, written without a library
// call that could allocate.
void moved_name(unsigned long number, char (&name)[sizeof moved_prefix + 20]) {
    std::memcpy(name, moved_prefix, sizeof moved_prefix - 1);
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    char* at = name + sizeof moved_prefix - 1;
    while (count > 0) {
        *at++ = digits[--count];
    }
    *at = '\0';
}

// Moves name in from up into top under a name of its own; true when it
// went. next: the number the next fresh name tries.
bool move_to_top(int from, const char* name, int top, unsigned long& next) {
    char fresh[sizeof moved_prefix + 20];
    for (;; ++next) {
        moved_name(next, fresh);
        struct stat taken {};
        if (fstatat(top, fresh, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
            continue;
        }
        if (renameat2(from, name, top, fresh, RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        // A file system without RENAME_NOREPLACE: the name was free just now.
        return errno == EINVAL && renameat(from, name, top, fresh) == 0;
    }
}

}  // namespace

// Each level is listed in passes: a pass that removed something is followed
// by another from the start, as removing while listing may hide entries. A
// folder with something in it is entered, and removed once it comes back
// empty; the level then goes on after it.
void empty_folder(int top, const char* keep) {
    Level levels[held_levels];
    int depth = 0;
    levels[0].folder = top;
    unsigned long moved = 0;
    fchmod(top, S_IRWXU);  // a folder made read-only is emptied too
    alignas(dirent64) char buffer[4096];
    for (;;) {
        Level& level = levels[depth];
        int entered = -1;
        const char* entered_name = nullptr;
        if (lseek(level.folder, level.resume, SEEK_SET) >= 0) {
            for (ssize_t got;
                 entered < 0 && (got = getdents64(level.folder, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < got && entered < 0;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                    at += entry->d_reclen;
                    level.resume = entry->d_off;
                    const char* name = entry->d_name;
                    if (is_dot(name) ||
                        (depth == 0 && keep != nullptr && !std::strcmp(name, keep))) {
                        continue;
                    }
                    const Removal removal = remove_name(level.folder, name);
                    if (removal == Removal::gone) {
                        level.removed = true;
                    } else if (removal == Removal::holds_something && depth + 1 < held_levels) {
                        entered = openat(level.folder, name,
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                        entered_name = name;
                    } else if (removal == Removal::holds_something &&
                               move_to_top(level.folder, name, top, moved)) {
                        level.removed = true;
                        levels[0].removed = true;  // it may land where this pass has been
                    }
                }
            }
        }
        if (entered >= 0) {
            fchmod(entered, S_IRWXU);
            Level& below = levels[++depth];
            below.folder = entered;
            below.resume = 0;
            below.removed = false;
            std::memcpy(below.name, entered_name, std::strlen(entered_name) + 1);
            continue;
        }
        if (level.removed) {
            level.removed = false;
            level.resume = 0;
            continue;
        }
        if (depth == 0) {
            return;
        }
        close(level.folder);
        Level& above = levels[--depth];
        if (unlinkat(above.folder, level.name, AT_REMOVEDIR) == 0) {
            above.removed = true;
        }
    }
}

}  // namespace zv::pc
