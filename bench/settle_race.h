#pragma once
// The settled menu against the programs a Linux user would compare it with:
// dialog --menu and whiptail --menu with 144 items on the same kind of
// pseudo-terminal, in interleaved rounds; medians of the time from the start
// to the last byte before a quiet spell, and of the bytes written.

#include <vector>

#include "figure_table.h"
#include "zorpc_pc.h"

namespace zv::bench {

std::vector<Figure> settle_race(ZorpcPc& zorpc);

}  // namespace zv::bench
