#pragma once
// Host trees and screens as the fault tests compare them: the trees of
// support/host_tree.h, the 25 text rows of the screen at a key wait.

#include <string>
#include <string_view>
#include <vector>

#include "support/host_tree.h"
#include "support/test_pc.h"

namespace zv::test {

// The text rows 1 to 25, each 80 characters.
using ScreenRows = std::vector<std::string>;
ScreenRows screen_rows(pc::Machine& machine);
// Queues a wait long enough for every pause of a screen, then a capture of
// the rows at the key wait that follows.
void capture_at_key_wait(TestPc& pc, ScreenRows& into);
// Whether one row shows exactly this text (blanks after it to column 80).
bool shows_row(const ScreenRows& rows, std::string_view text);

}  // namespace zv::test
