#include "host_snapshot.h"

#include "pc/runtime/host_files.h"

namespace zv::test {
namespace fs = std::filesystem;

HostTree host_tree(const fs::path& top, const fs::path& left_out) {
    HostTree tree;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& path = it->path();
        if (!left_out.empty() && path == left_out) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = path.lexically_relative(top).string();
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

ScreenRows screen_rows(pc::Machine& machine) {
    ScreenRows rows;
    for (int row = 1; row <= 25; ++row) {
        rows.push_back(machine.row_text(row));
    }
    return rows;
}

void capture_at_key_wait(TestPc& pc, ScreenRows& into) {
    pc.wait(30);
    pc.then([&into](pc::Machine& machine) { into = screen_rows(machine); });
}

bool shows_row(const ScreenRows& rows, std::string_view text) {
    const std::string wanted = padded(text);
    for (const std::string& row : rows) {
        if (row == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace zv::test
