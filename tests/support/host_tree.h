#pragma once
// A host folder as tests compare it: every file with its bytes, every folder
// and symlink, optionally leaving out one subtree.

#include <filesystem>
#include <map>
#include <string>

namespace zv::test {

using HostTree = std::map<std::string, std::string>;

// Relative path -> bytes ("<dir>" for a folder, "-> target" for a symlink),
// nothing below `left_out` (empty: nothing left out).
HostTree host_tree(const std::filesystem::path& top, const std::filesystem::path& left_out = {});

}  // namespace zv::test
