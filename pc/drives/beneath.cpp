#include "pc/drives/beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <string_view>

namespace zv::pc {
namespace {

// As many symlinks as the kernel follows on one path.
constexpr int link_limit = 40;
// A ".." raced by a rename makes the kernel give up; it may be asked again.
constexpr int race_retries = 8;

std::atomic<bool> kernel_resolves{true};

UniqueFd failed(int error) {
    errno = error;
    return UniqueFd{};
}

std::string joined(const HostRoute& route) {
    std::string path;
    for (const std::string& name : route) {
        path += (path.empty() ? "" : "/") + name;
    }
    return path.empty() ? "." : path;
}

void push_front_parts(std::deque<std::string>& names, std::string_view target) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= target.size(); ++i) {
        if (i == target.size() || target[i] == '/') {
            if (i > start) {
                parts.emplace_back(target.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    names.insert(names.begin(), parts.begin(), parts.end());
}

// The target of the symlink an O_PATH descriptor holds.
bool read_link(int link, std::string& target) {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) == buffer.size()) {
        return false;
    }
    target.assign(buffer.data(), static_cast<std::size_t>(length));
    return true;
}

// What an absolute symlink target names below the root, when it lies there:
// "" for the root itself.
std::optional<std::string> below_root(int root, const std::string& target) {
    const std::optional<std::string> canonical = path_of(root);
    if (!canonical) {
        return std::nullopt;
    }
    std::string_view root_path = *canonical;
    if (root_path == "/") {
        root_path = "";
    }
    if (target.compare(0, root_path.size(), root_path) != 0 ||
        (target.size() > root_path.size() && target[root_path.size()] != '/')) {
        return std::nullopt;
    }
    return target.substr(root_path.size());
}

// The folders walked so far, each opened below the one before; a ".."
// steps back along them, so it can never rise above the root.
UniqueFd walk(int root, const HostRoute& route, int flags) {
    std::vector<UniqueFd> folders;
    std::deque<std::string> names(route.begin(), route.end());
    int links = 0;
    const auto here = [&] { return folders.empty() ? root : folders.back().get(); };
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            if (folders.empty()) {
                return failed(EXDEV);
            }
            folders.pop_back();
            continue;
        }
        UniqueFd item(::openat(here(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!item.valid() || ::fstat(item.get(), &info) != 0) {
            return UniqueFd{};
        }
        if (S_ISLNK(info.st_mode)) {
            std::string target;
            if (++links > link_limit) {
                return failed(ELOOP);
            }
            if (!read_link(item.get(), target)) {
                return failed(ENOENT);
            }
            if (!target.empty() && target.front() == '/') {
                // Absolute, and into the drive: walked again from its root.
                const std::optional<std::string> inside = below_root(root, target);
                if (!inside) {
                    return failed(EXDEV);
                }
                folders.clear();
                target = *inside;
            }
            push_front_parts(names, target);
            continue;
        }
        if (names.empty()) {
            if ((flags & O_PATH) != 0) {
                return item;
            }
            // The name may have changed since: O_NOFOLLOW refuses a symlink
            // put there, anything else lies in a folder we hold.
            return UniqueFd(::openat(here(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666));
        }
        if (!S_ISDIR(info.st_mode)) {
            return failed(ENOTDIR);
        }
        folders.push_back(std::move(item));
    }
    return UniqueFd(::openat(here(), ".", flags | O_CLOEXEC));
}

}  // namespace

UniqueFd open_beneath(int root, const HostRoute& route, int flags) {
    if (kernel_resolves) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        const std::string path = joined(route);
        for (int attempt = 0; attempt < race_retries; ++attempt) {
            const long fd = ::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how);
            if (fd >= 0) {
                return UniqueFd(static_cast<int>(fd));
            }
            if (errno != EAGAIN) {
                break;
            }
        }
        if (errno == EXDEV) {
            // A way out, or an absolute symlink the kernel refuses even when
            // it leads back inside: the walk tells them apart.
            return walk(root, route, flags);
        }
        if (errno != ENOSYS && errno != EPERM) {
            return UniqueFd{};
        }
        kernel_resolves = false;
    }
    return walk(root, route, flags);
}

std::optional<std::string> path_of(int fd) {
    std::string buffer(PATH_MAX, '\0');
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) == buffer.size()) {
        return std::nullopt;
    }
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
}

bool kernel_beneath() {
    return kernel_resolves;
}

void use_kernel_beneath(bool use) {
    kernel_resolves = use;
}

}  // namespace zv::pc
