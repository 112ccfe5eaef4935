#pragma once
// The scratch folder of a headless run (its C: and printer file):
// $TMPDIR/zorpc-PID-XXXXXX. It is removed on every way out that can run
// code, signals included (see pc/runtime/exit_actions.h); one that a zorpc
// killed outright left behind is removed by the next headless start.

#include <filesystem>

namespace zv::app {

class ScratchFolder {
  public:
    // Throws std::runtime_error when it cannot be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Removes the scratch folders in the temporary folder that are zorpc's own
// by their name (zorpc-PID-XXXXXX), belong to this user, are no symlink and
// whose process is gone.
void remove_stale_scratch_folders();

}  // namespace zv::app
