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
#include "pc/runtime/scope_exit.h"

namespace zv::pc {

namespace {

constexpr std::string_view prefix = "zorpc-";
constexpr std::size_t random_part = 6;  // mkdtemp's XXXXXX
// Deeper than any DOS path can reach.
constexpr int deepest = 48;

// The scratch folders in use, for the exit action: each one's temporary
// folder open, and its name there. Fixed storage: the action runs in a
// signal handler.
struct Slot {
    int parent = -1;
    std::array<char, 32> name{};  // empty: the slot is free
};
std::array<Slot, 4> slots;

bool remove_entry(int parent, const char* name, int depth);

// Removes what the open folder holds, never following a symlink (one is
// removed as a name). Async-signal-safe: system calls only, the names read
// onto the stack. A pass that removed something is followed by another from
// the start, as removing while reading may hide entries; what cannot be
// removed stays.
void empty_folder(int folder, int depth) {
    fchmod(folder, S_IRWXU);  // a folder made read-only is emptied too
    alignas(dirent64) char buffer[2048];
    for (bool removed = true; removed && depth < deepest;) {
        removed = false;
        lseek(folder, 0, SEEK_SET);
        for (ssize_t got; (got = getdents64(folder, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
                    remove_entry(folder, entry->d_name, depth + 1)) {
                    removed = true;
                }
            }
        }
    }
}

// Removes a name in the open folder parent, a folder with what it holds;
// true when it is gone.
bool remove_entry(int parent, const char* name, int depth) {
    if (unlinkat(parent, name, 0) == 0) {
        return true;
    }
    if (errno != EISDIR && errno != EPERM) {
        return false;
    }
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    empty_folder(folder, depth);
    close(folder);
    return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// Removes the folder of a slot and frees it. The name goes last: a signal
// while the folder is being removed finishes the removal.
void remove_slot(Slot& slot) {
    if (slot.name[0] != '\0') {
        remove_entry(slot.parent, slot.name.data(), 0);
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

// Removes the scratch folders in the temporary folder that are zorpc's own
// by their name (zorpc-PID-XXXXXX), belong to this user, are no symlink and
// whose process is gone.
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
        // Checked on the folder opened, so that nothing put in its place
        // since is followed or removed.
        const int folder =
            openat(parent, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            continue;
        }
        struct stat status {};
        if (fstat(folder, &status) == 0 && status.st_uid == getuid()) {
            empty_folder(folder, 0);
            unlinkat(parent, entry->d_name, AT_REMOVEDIR);
        }
        close(folder);
    }
    if (listing != nullptr) {
        closedir(listing);
    }
    close(parent);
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
    if (parent < 0 || mkdtemp(pattern.data()) == nullptr) {
        if (parent >= 0) {
            close(parent);
        }
        throw std::runtime_error("cannot make a scratch folder in " + temporary.string());
    }
    path_ = pattern;
    const std::string name = path_.filename().string();  // zorpc-PID-XXXXXX: it fits
    std::memcpy(free_slot->name.data(), name.c_str(), name.size() + 1);
    free_slot->parent = parent;
    slot_ = static_cast<int>(free_slot - slots.begin());
    exit_actions::set(exit_actions::Step::remove_scratch, remove_every_slot);
}

ScratchFolder::~ScratchFolder() {
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    remove_slot(slot);
    close(slot.parent);
    slot.parent = -1;
}

}  // namespace zv::pc
