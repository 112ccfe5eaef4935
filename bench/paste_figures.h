#pragma once
// How soon a paste of 1,000 characters reaches a host program on the PC's
// screen (zorpc --run HOST, the terminal's bracketed paste), beside the same
// paste into the same program on a terminal of its own, in one run.

#include <vector>

#include "figure_table.h"
#include "zorpc_pc.h"

namespace zv::bench {

std::vector<Figure> paste_figures(ZorpcPc& zorpc);

}  // namespace zv::bench
