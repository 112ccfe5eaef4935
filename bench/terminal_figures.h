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

// dos_builds: the DOS build folders whose dist-dos/ZOR.EXE runs in DOSBox,
// each beside DOSBox at its own prompt.
std::vector<Figure> terminal_figures(const std::filesystem::path& zorpc,
                                     const std::vector<std::filesystem::path>& dos_builds);

}  // namespace zv::bench
