#pragma once
// The host folders of one scenario: drive C: empty, as on a new machine, and
// drive D: with two programs of this machine to make menu entries for.
//
//   D:\TOOLS\EDIT\WRITE.EXE   appends "WRITE" and its arguments to WRITE.LOG
//   D:\TOOLS\CALC\ADD.EXE     appends "ADD" and its arguments to ADD.LOG
//
// Each writes its log in the folder it runs in, which is the DOS current
// directory that the entry's batch file changed to.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/runtime/host_files.h"

namespace zv::e2e {

class Drives {
  public:
    Drives();

    // C: empty again and D: as at the start: every run begins from nothing.
    void reset() const;

    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path host_path(std::string_view dos_path) const;
    // The bytes of a file given by its DOS path; nothing when it is missing.
    std::optional<std::string> file(std::string_view dos_path) const;
    // The names in a DOS directory, sorted.
    std::vector<std::string> names_in(std::string_view dos_directory) const;

    // The zorpc options that map C: and D: (and keep the printer file here).
    std::vector<std::string> options() const;

  private:
    pc::TempFolder folder_;
};

// The folder of the distribution disk that zorpc mounts as A:.
std::filesystem::path distribution_disk();

}  // namespace zv::e2e
