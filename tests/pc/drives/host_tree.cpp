#include "host_tree.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zv::test {
namespace fs = std::filesystem;

void HostTree::write(const fs::path& relative, std::string_view bytes) const {
    folder_.write(relative.string(), bytes);
}

std::optional<std::string> HostTree::read(const fs::path& relative) const {
    if (!fs::is_regular_file(top() / relative)) {
        return std::nullopt;
    }
    return pc::read_host_file(top() / relative);
}

bool HostTree::exists(const fs::path& relative) const {
    struct stat info {};
    return ::lstat((top() / relative).c_str(), &info) == 0;
}

void HostTree::make_folder(const fs::path& relative) const {
    fs::create_directories(top() / relative);
}

void HostTree::symlink(const fs::path& target, const fs::path& relative) const {
    fs::create_symlink(target, top() / relative);
}

std::map<std::string, std::string> HostTree::snapshot(const fs::path& relative) const {
    std::map<std::string, std::string> tree;
    const fs::path base = top() / relative;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator();
         ++it) {
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        std::string description = std::to_string(info.st_mode) + " ";
        if (it->is_symlink()) {
            description += "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            description += read(fs::relative(it->path(), top())).value_or("?");
        }
        tree[fs::relative(it->path(), base).string()] = description;
    }
    return tree;
}

}  // namespace zv::test
