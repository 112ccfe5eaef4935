#pragma once
// Drive C on host folder "c" of a temporary tree (current drive), with
// helpers to read and write whole files through DOS handles.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host_tree.h"
#include "pc/drives/file_system.h"

namespace zv::pc {
// Errors shown by number in failure messages.
inline void PrintTo(DosError error, std::ostream* out) {
    *out << "DOS error " << static_cast<int>(error);
}
}  // namespace zv::pc

namespace zv::test {

class FileSystemTest : public ::testing::Test {
  protected:
    FileSystemTest() {
        map(2, "c");
        dos.select_drive(2);
    }

    // Maps a drive onto a folder of the tree, made when missing.
    void map(int drive, const std::string& folder, bool read_only = false,
             std::optional<std::uint64_t> size_limit = std::nullopt) {
        host.make_folder(folder);
        dos.map_drive(drive, {host.top() / folder, read_only, size_limit});
    }

    // The whole file as DOS reads it, or the error text of the open.
    std::string dos_read(std::string_view path) {
        const auto handle = dos.open(path, pc::OpenMode::read);
        if (!handle.ok()) {
            return "error " + std::to_string(static_cast<int>(handle.error));
        }
        const auto bytes = dos.read(handle.value, 1 << 20);
        dos.close(handle.value);
        return bytes.value;
    }

    pc::DosError dos_write(std::string_view path, std::string_view bytes) {
        const auto handle = dos.create(path);
        if (!handle.ok()) {
            return handle.error;
        }
        const pc::DosError error = dos.write(handle.value, bytes);
        dos.close(handle.value);
        return error;
    }

    std::vector<std::string> names(std::string_view pattern, std::uint8_t attributes = 0) {
        std::vector<std::string> out;
        for (const auto& entry : dos.find(pattern, attributes).value) {
            out.push_back(entry.name);
        }
        return out;
    }

    HostTree host;
    pc::DosFileSystem dos;
};

}  // namespace zv::test
