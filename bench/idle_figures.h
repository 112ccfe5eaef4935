#pragma once
// The CPU share of an idle zorpc, real clock and default pacing, over one
// window for all at once: at the prompt, in the mouse menu, in the screen
// saver, and beside them DOSBox running the real-DOS ZOR.EXE (or at its
// own prompt when no DOS build is at hand). Then how soon a keystroke at the
// prompt and a pointer move in the menu show.

#include <filesystem>
#include <vector>

#include "figure_table.h"

namespace zv::bench {

// dos_build: the DOS build folder whose dist-dos/ZOR.EXE DOSBox runs.
std::vector<Figure> idle_figures(const std::filesystem::path& zorpc,
                                 const std::filesystem::path& dos_build);

}  // namespace zv::bench
