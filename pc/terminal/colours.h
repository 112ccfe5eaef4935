#pragma once
// How a PC attribute byte shows on a terminal: foreground in bits 0-3
// (bit 3 bright), background in bits 4-6, blink in bit 7. A terminal with 16
// colours shows the bright foregrounds as colours 8-15; one with 8 shows
// them bold; one without colours shows bright as bold and a background as
// reverse video.

#include <cstdint>

namespace zv::pc {

struct CellLook {
    int foreground = 7;  // terminal colour number (ANSI order: 1 red, 4 blue)
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellLook&) const = default;
};

// colours: how many the terminal has (0 for none).
CellLook look_of(std::uint8_t attribute, int colours);

// The colour pair for a look's foreground on its background: one pair per
// pair of colours (colours_in_pairs: 16 or 8). With more pairs than that
// (pairs, the terminal's count) light grey on black has one of its own like
// the rest: ncurses goes back to pair 0 between cells in 24 bytes, to any
// other pair in 10. With no more than that it takes pair 0.
int pair_of(const CellLook& look, int colours_in_pairs, int pairs);

// Whether the terminal has a pair for every pair of colours besides pair 0.
bool has_own_default_pair(int colours_in_pairs, int pairs);

}  // namespace zv::pc
