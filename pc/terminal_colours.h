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
// pair of colours, pair 0 (the terminal's default pair) being light grey on
// black. colours_in_pairs: 16 or 8.
int pair_of(const CellLook& look, int colours_in_pairs);

}  // namespace zv::pc
