#include "pc/terminal/colours.h"

#include <array>

namespace zv::pc {

namespace {

// The PC's colour order (blue, green, cyan, red, ...) in the terminal's.
constexpr std::array<int, 8> ansi_colour = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CellLook look_of(std::uint8_t attribute, int colours) {
    CellLook look;
    bool bright = (attribute & 0x08) != 0;
    int foreground = ansi_colour[attribute & 0x07];
    int background = ansi_colour[(attribute >> 4) & 0x07];
    look.blink = (attribute & 0x80) != 0;
    if (colours >= 16) {
        look.foreground = foreground + (bright ? 8 : 0);
        look.background = background;
    } else if (colours >= 8) {
        look.foreground = foreground;
        look.background = background;
        look.bold = bright;
    } else {
        look.bold = bright;
        look.reverse = background != 0;
    }
    return look;
}

bool has_own_default_pair(int colours_in_pairs, int pairs) {
    return pairs > colours_in_pairs * 8;
}

int pair_of(const CellLook& look, int colours_in_pairs, int pairs) {
    int index = look.background * colours_in_pairs + look.foreground;
    if (has_own_default_pair(colours_in_pairs, pairs)) {
        return index + 1;
    }
    // Pair 0 cannot be defined like the others, so light grey on black (the
    // PC's own default) takes it, and black on black takes that one's place.
    constexpr int light_grey_on_black = 7;
    if (index == light_grey_on_black) {
        return 0;
    }
    return index == 0 ? light_grey_on_black : index;
}

}  // namespace zv::pc
