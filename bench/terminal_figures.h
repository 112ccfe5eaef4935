#pragma once
// The figures of zorpc itself on a real pseudo-terminal: the settled menu,
// the bytes of a pointer move and of a pass with nothing new, the CPU share
// of an idle menu and of the saver, and peak resident memory.

#include <filesystem>
#include <vector>

#include "figure_table.h"

namespace zv::bench {

std::vector<Figure> terminal_figures(const std::filesystem::path& zorpc);

}  // namespace zv::bench
