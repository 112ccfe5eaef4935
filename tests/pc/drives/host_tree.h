#pragma once
// A temporary host folder for file system tests, removed at the end, with
// small helpers to make and read host files and to snapshot a whole tree.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pc/runtime/host_files.h"

namespace zv::test {

class HostTree {
  public:
    const std::filesystem::path& top() const { return folder_.path(); }
    // Writes a host file below top, making its folders.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;
    std::optional<std::string> read(const std::filesystem::path& relative) const;
    bool exists(const std::filesystem::path& relative) const;
    void make_folder(const std::filesystem::path& relative) const;
    void symlink(const std::filesystem::path& target, const std::filesystem::path& relative) const;

    // Every entry below a folder: relative path -> kind, mode and contents
    // (or link target), so that two snapshots differ on any change.
    std::map<std::string, std::string> snapshot(const std::filesystem::path& relative) const;

  private:
    pc::TempFolder folder_;
};

}  // namespace zv::test
