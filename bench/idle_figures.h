#pragma once
// The CPU share of an idle zorpc, real clock and default pacing, over one
// window for all at once: at the prompt, in the mouse menu, in the screen
// saver, and beside them DOSBox at its own prompt and DOSBox in the mouse
// menu of the real-DOS ZOR.EXE of each DOS build given, with the ratio of
// the two. Then how soon a keystroke at the prompt and a pointer move in the
// menu show.

#include <filesystem>
#include <vector>

#include "figure_table.h"

namespace zv::bench {

// dos_builds: the DOS build folders whose dist-dos/ZOR.EXE DOSBox runs.
std::vector<Figure> idle_figures(const std::filesystem::path& zorpc,
                                 const std::vector<std::filesystem::path>& dos_builds);

}  // namespace zv::bench
