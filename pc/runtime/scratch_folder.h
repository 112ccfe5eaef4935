#pragma once
// A scratch folder of zorpc's, $TMPDIR/zorpc-PID-XXXXXX: a headless run's C:
// and printer file, a DOSBox run's configuration. It is removed when it
// goes and on every way out that can run code, signals included (see
// pc/runtime/exit_actions.h). Those that a zorpc killed outright left
// behind are removed when the next one is made.
//
// A folder is known as zorpc's by the mark made in it, a file that holds
// the folder's own name, not by its name alone: another user who can rename
// in the temporary folder (one without the sticky bit) could give any
// folder of this user's that name. Each is removed through the descriptor
// that was checked, never by a path that could lead elsewhere meanwhile.

#include <filesystem>

namespace zv::pc {

class ScratchFolder {
  public:
    // The file in each scratch folder that marks it as zorpc's.
    static constexpr const char* mark = ".zorpc-scratch";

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
