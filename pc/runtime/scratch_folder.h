#pragma once
// A scratch folder of zorpc's, $TMPDIR/zorpc-PID-XXXXXX: a headless run's C:
// and printer file, a DOSBox run's configuration. It is removed when it
// goes and on every way out that can run code, signals included (see
// pc/runtime/exit_actions.h). Those that a zorpc killed outright left
// behind (of this user, no symlink, their process gone) are removed when
// the next one is made.

#include <filesystem>

namespace zv::pc {

class ScratchFolder {
  public:
    // Throws std::runtime_error when it cannot be made (four at most at
    // once).
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    int slot_ = 0;  // where the exit action finds it
};

}  // namespace zv::pc
