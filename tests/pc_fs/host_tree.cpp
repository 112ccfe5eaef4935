/*
 * Gives a test its own throwaway folder tree on the host's disk, to fill, read back and compare.
 * The constructor makes a unique top folder, and the destructor removes it with its contents.
 * Paths passed in must be relative, since joining an absolute one to top_ would drop top_.
 */
#include "host_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zv::test {
namespace fs = std::filesystem;

HostTree::HostTree() {
    std::string pattern = (fs::temp_directory_path() / "zv_pc_fs_XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so top_ can only be set from it afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    top_ = pattern;
}

HostTree::~HostTree() {
    std::error_code error;
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    fs::remove_all(top_, error);
}

void HostTree::write(const fs::path& relative, std::string_view bytes) const {
    const fs::path path = top_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> HostTree::read(const fs::path& relative) const {
    std::ifstream in(top_ / relative, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool HostTree::exists(const fs::path& relative) const {
    struct stat info {};
    // lstat looks at a link itself, so one whose target is gone still counts.
    return ::lstat((top_ / relative).c_str(), &info) == 0;
}

void HostTree::make_folder(const fs::path& relative) const {
    fs::create_directories(top_ / relative);
}

void HostTree::symlink(const fs::path& target, const fs::path& relative) const {
    fs::create_symlink(target, top_ / relative);
}

std::map<std::string, std::string> HostTree::snapshot(const fs::path& relative) const {
    std::map<std::string, std::string> tree;
    const fs::path base = top_ / relative;
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator();
         ++it) {
        struct stat info {};
        ::lstat(it->path().c_str(), &info);
        // The mode holds type and permissions: a file of mode 0644 holding AB becomes "33188 AB",
        // a folder just its number and a blank.
        std::string description = std::to_string(info.st_mode) + " ";
        // Asked first because is_regular_file follows links and would list a link with its
        // target's bytes.
        if (it->is_symlink()) {
            description += "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            description += read(fs::relative(it->path(), top_)).value_or("?");
        }
        tree[fs::relative(it->path(), base).string()] = description;
    }
    return tree;
}

}  // namespace zv::test
