#pragma once
// Host trees and screens as the fault tests compare them: every file with
// its bytes, every folder and symlink, optionally leaving out one subtree;
// the 25 text rows of the screen at a key wait.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_pc.h"

namespace zv::test {

using HostTree = std::map<std::string, std::string>;

// Relative path -> bytes ("<dir>" for a folder, "-> target" for a symlink),
// nothing below `left_out` (empty: nothing left out).
HostTree host_tree(const std::filesystem::path& top, const std::filesystem::path& left_out = {});

// The text rows 1 to 25, each 80 characters.
using ScreenRows = std::vector<std::string>;
ScreenRows screen_rows(pc::Machine& machine);
// Queues a wait long enough for every pause of a screen, then a capture of
// the rows at the key wait that follows.
void capture_at_key_wait(TestPc& pc, ScreenRows& into);
// Whether one row shows exactly this text (blanks after it to column 80).
bool shows_row(const ScreenRows& rows, std::string_view text);

}  // namespace zv::test
