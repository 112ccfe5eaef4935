/*
 * Measures an installation on an unlimited drive C, then uses that total to size the drive a test
 * installs onto, so each test states only the bytes to spare. Permission changes and snapshots go
 * straight to the host folder behind the drive, not through DOS.
 */
#include "fault_pc.h"

namespace zv::test {
namespace fs = std::filesystem;

std::uint64_t installed_bytes() {
    // Measured on the first call and kept for the rest of the process, so later limited drives
    // cost one installation, not two.
    static const std::uint64_t bytes = [] {
        TestPc pc;
        pc.install_system();
        std::uint64_t total = 0;
        for (const auto& entry : fs::recursive_directory_iterator(pc.host_folder('C'))) {
            if (entry.is_regular_file()) {
                total += entry.file_size();
            }
        }
        return total;
    }();
    return bytes;
}

FaultPc::FaultPc(std::optional<std::int64_t> room, bool mouse_driver) {
    TestPcOptions options;
    options.mouse_driver = mouse_driver;
    if (room) {
        // Added as signed numbers, so a room of -50 gives a limit 50 bytes below the installed
        // size.
        options.c_size_limit =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(installed_bytes()) + *room);
    }
    pc_ = std::make_unique<TestPc>(options);
    pc_->install_system();
}

fs::path FaultPc::host(std::string_view relative) const {
    return pc_->host_folder('C') / std::string(relative);
}

void FaultPc::set_read_only(std::string_view relative, bool read_only) {
    fs::permissions(host(relative), fs::perms::owner_write,
                    read_only ? fs::perm_options::remove : fs::perm_options::add);
}

HostTree FaultPc::outside_menu_directory() const {
    return host_tree(pc_->host_folder('C').parent_path(), host("ZORVANT"));
}

HostTree FaultPc::menu_directory() const {
    return host_tree(host("ZORVANT"));
}

std::string program_not_found_row(std::string_view program_file) {
    return "I could not find a 'BAT' ,'COM' or 'EXE' file named   [" + std::string(program_file) +
           "]";
}

}  // namespace zv::test
