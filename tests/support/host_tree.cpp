/*
 * Walks a folder recursively into a sorted map from relative name to content, so that two trees
 * can be compared with ==.
 */
#include "support/host_tree.h"

#include "pc/runtime/host_files.h"

namespace zv::test {
namespace fs = std::filesystem;

HostTree host_tree(const fs::path& top, const fs::path& left_out) {
    HostTree tree;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& path = it->path();
        if (!left_out.empty() && path == left_out) {
            // Keeps the walk from entering the left-out folder, which itself gets no entry either.
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = path.lexically_relative(top).string();
        // Links are tested first because is_directory() follows them and would report a linked
        // folder as "<dir>".
        if (it->is_symlink()) {
            tree[name] = "-> " + fs::read_symlink(path).string();
        } else if (it->is_directory()) {
            tree[name] = "<dir>";
        } else {
            tree[name] = pc::read_host_file(path);
        }
    }
    return tree;
}

}  // namespace zv::test
