#pragma once
// Where zorpc keeps things on the host: the user's data folder (drive C:,
// the printer file) and the distribution disk (drive A:).

#include <filesystem>
#include <optional>

namespace zv::app {

// $XDG_DATA_HOME/zorpc, else ~/.local/share/zorpc (not made here).
std::filesystem::path user_data_directory();

// The distribution disk: <dir of zorpc>/dist in a build tree, else
// <dir of zorpc>/../share/zorpc/dist, else the installed data folder.
std::optional<std::filesystem::path> distribution_disk();

}  // namespace zv::app
