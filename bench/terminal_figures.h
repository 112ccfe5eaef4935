#pragma once
// The figures of zorpc itself on a real pseudo-terminal: the settled menu
// beside its peers, the bytes of a pointer move and of a pass with nothing
// new, peak resident memory, a paste into a host program (beside one into a
// terminal of its own), the CPU share when idle (beside DOSBox) and how soon
// input shows.

#include <filesystem>
#include <vector>

#include "figure_table.h"

namespace zv::bench {

// dos_build: the DOS build folder (its dist-dos/ZOR.EXE runs in DOSBox).
std::vector<Figure> terminal_figures(const std::filesystem::path& zorpc,
                                     const std::filesystem::path& dos_build);

}  // namespace zv::bench
