#pragma once
// What the comparisons of DOSBox and the emulated PC start from: the
// distribution disk in drive A of both, and the program of the menu entry
// MYGAME, D:\GAMES\MYGAME\PLAY.EXE, which writes its parameters to ARGS.TXT
// in its folder.

#include "support/dosbox.h"
#include "support/emulated_pc.h"

namespace zv::test {

void prepare_both_pcs(DosBox& dosbox, EmulatedPc& emulated);

}  // namespace zv::test
