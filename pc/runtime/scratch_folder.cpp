#include "pc/runtime/scratch_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/runtime/exit_actions.h"
#include "pc/runtime/folder_removal.h"
#include "pc/runtime/scope_exit.h"

namespace zv::pc {

namespace {

constexpr std::string_view prefix = "zorpc-";
constexpr std::size_t random_part = 6;  // mkdtemp's XXXXXX
constexpr std::size_t longest_name = 32;

// The scratch folders in use, for the exit action: each one's temporary
// folder and itself open, and its name there. Fixed storage: the action
// runs in a signal handler.
struct Slot {
    int parent = -1;
    int folder = -1;
    std::array<char, longest_name> name{};  // empty: the slot is free
};
std::array<Slot, 4> slots;

bool same_file(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Removes the scratch folder open as folder, named name in parent: what it
// holds, then its mark, so that a removal cut short leaves a folder the
// next start still knows; then the folder, if the name still names it.
// Async-signal-safe.
void remove_scratch(int parent, const char* name, int folder) {
    empty_folder(folder, ScratchFolder::mark);
    unlinkat(folder, ScratchFolder::mark, 0);
    struct stat held {};
    struct stat named {};
    if (fstat(folder, &held) == 0 && fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(held, named)) {
        unlinkat(parent, name, AT_REMOVEDIR);
    }
}

// Removes the folder of a slot and frees it. The name goes last: a signal
// while the folder is being removed finishes the removal.
void remove_slot(Slot& slot) {
    if (slot.name[0] != '\0') {
        remove_scratch(slot.parent, slot.name.data(), slot.folder);
        slot.name[0] = '\0';
    }
}

void remove_every_slot() {
    for (Slot& slot : slots) {
        remove_slot(slot);
    }
}

// The process id in a name of the form zorpc-PID-XXXXXX; 0 for another.
pid_t pid_in_name(std::string_view name) {
    if (!name.starts_with(prefix)) {
        return 0;
    }
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
    if (error != std::errc() || pid <= 0 || name.front() == '+' || rest.size() != random_part + 1 ||
        rest.front() != '-') {
        return 0;
    }
    return pid;
}

bool process_gone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// True when the open folder holds the mark of the scratch folder name: a
// regular file of this user's, no symlink, holding that name.
bool marked_as(int folder, std::string_view name) {
    const int file =
        openat(folder, ScratchFolder::mark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const ScopeExit closed([file] { close(file); });
    struct stat status {};
    char text[longest_name + 1];
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
        return false;
    }
    const ssize_t got = read(file, text, sizeof text);
    return got >= 0 && std::string_view(text, static_cast<std::size_t>(got)) == name;
}

// Removes the scratch folders in the temporary folder that a zorpc left
// whose process is gone: by their name (zorpc-PID-XXXXXX), folders of this
// user's (no symlink) that hold their mark.
void remove_stale_scratch_folders() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    const int parent = open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        return;
    }
    DIR* listing = fdopendir(dup(parent));
    while (listing != nullptr) {
        const dirent* entry = readdir(listing);
        if (entry == nullptr) {
            break;
        }
        const pid_t pid = pid_in_name(entry->d_name);
        if (pid == 0 || !process_gone(pid)) {
            continue;
        }
        // Checked on the folder opened, and removed through it, so that
        // nothing put in its place since is followed or removed.
        const int folder =
            openat(parent, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            continue;
        }
        struct stat status {};
        if (fstat(folder, &status) == 0 && status.st_uid == getuid() &&
            marked_as(folder, entry->d_name)) {
            remove_scratch(parent, entry->d_name, folder);
        }
        close(folder);
    }
    if (listing != nullptr) {
        closedir(listing);
    }
    close(parent);
}

// Makes the mark in the open folder; false when it cannot.
bool make_mark(int folder, std::string_view name) {
    const int file = openat(folder, ScratchFolder::mark,
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    const bool written = write(file, name.data(), name.size()) == static_cast<ssize_t>(name.size());
    return close(file) == 0 && written;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // What a zorpc killed outright left goes first, whichever kind of run
    // comes next.
    remove_stale_scratch_folders();
    // A signal between making the folder and the exit action knowing its
    // name would leave it behind: signals wait until both are done.
    sigset_t every{};
    sigset_t before{};
    sigfillset(&every);
    pthread_sigmask(SIG_SETMASK, &every, &before);
    const ScopeExit unblock([&before] { pthread_sigmask(SIG_SETMASK, &before, nullptr); });
    const auto free_slot =
        std::ranges::find_if(slots, [](const Slot& slot) { return slot.name[0] == '\0'; });
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    if (free_slot == slots.end()) {
        throw std::runtime_error("too many scratch folders at once");
    }
    std::string pattern =
        (temporary / (std::string(prefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    const int parent = open(temporary.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const bool made = parent >= 0 && mkdtemp(pattern.data()) != nullptr;
    const std::string name = std::filesystem::path(pattern).filename().string();  // it fits
    const int folder =
        made ? openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (folder < 0 || !make_mark(folder, name)) {
        if (folder >= 0) {
            unlinkat(folder, mark, 0);
            close(folder);
        }
        if (made) {
            unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        }
        if (parent >= 0) {
            close(parent);
        }
        throw std::runtime_error("cannot make a scratch folder in " + temporary.string());
    }
    path_ = pattern;
    std::memcpy(free_slot->name.data(), name.c_str(), name.size() + 1);
    free_slot->parent = parent;
    free_slot->folder = folder;
    slot_ = static_cast<int>(free_slot - slots.begin());
    exit_actions::set(exit_actions::Step::remove_scratch, remove_every_slot);
}

ScratchFolder::~ScratchFolder() {
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    remove_slot(slot);
    close(slot.folder);
    close(slot.parent);
    slot.folder = -1;
    slot.parent = -1;
}

}  // namespace zv::pc
