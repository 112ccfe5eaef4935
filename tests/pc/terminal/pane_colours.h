#pragma once
// The cells of a tmux pane captured with its escape sequences
// (capture-pane -e): each cell's character and the colours it shows in.

#include <string>
#include <string_view>
#include <vector>

namespace zv::test {

struct PaneCell {
    std::string glyph;    // UTF-8
    int foreground = -1;  // terminal colour 0-255; -1 the terminal's default
    int background = -1;
    bool blink = false;
};

// Rows of cells; a row ends where capture-pane stopped (trailing blanks
// are left out).
std::vector<std::vector<PaneCell>> pane_cells(std::string_view captured);

}  // namespace zv::test
