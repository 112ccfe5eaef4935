#pragma once
// An installed system on a drive C that may be full, and the texts by which
// the fault tests know the programs' failure screens.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host_snapshot.h"
#include "support/test_pc.h"

namespace zv::test {

// The bytes an installed system (TestPc::install_system) takes on drive C.
std::uint64_t installed_bytes();

class FaultPc {
  public:
    // Drive C holding at most installed_bytes() + room bytes (no limit when
    // none), with an installed system on it. room may be negative: a disk
    // that is over-full already, where any growth fails.
    explicit FaultPc(std::optional<std::int64_t> room, bool mouse_driver = true);

    TestPc& pc() { return *pc_; }
    std::filesystem::path host(std::string_view relative) const;
    // Makes a host file read-only (no owner write bit) or writable again.
    void set_read_only(std::string_view relative, bool read_only);
    // The host tree outside C:\ZORVANT: the rest of drive C and everything
    // around the drive's folder.
    HostTree outside_menu_directory() const;
    HostTree menu_directory() const;

  private:
    std::unique_ptr<TestPc> pc_;
};

// Rows of the command tool's advice screen and of its not-found screen for
// the make command, and of the menu's error box.
inline constexpr std::string_view reinstall_row =
    "Please try to re-install Zorvant from your original files !!";
inline constexpr std::string_view missing_file_row =
    "You *PROBABLY* are missing a critical installation file.";
inline constexpr std::string_view error_box_row =
    "           ***          AN ERROR HAS BEEN ENCOUNTERED!          *** ";
std::string program_not_found_row(std::string_view program_file);

}  // namespace zv::test
