#pragma once
// The mouse operations over the int 33h driver interface, in text cells (8
// pixels a cell) or in pixels. A program owns one MouseState for its run;
// it starts at zero and is never handed to another program.

#include <cstdint>

#include "platform/platform.h"

namespace zv {

struct MouseState {
    // 1 while mouse_cursor has shown the pointer, else 0.
    std::int16_t visible = 0;
    // The last non-zero button mask mouse_clicks saw and has not reported
    // (bit 0 left, bit 1 right, bit 2 middle).
    std::int16_t click_state = 0;
};

struct MousePosition {
    int row = 0;     // 1 = top in text cells, or pixels
    int column = 0;  // 1 = left in text cells, or pixels
};

struct MouseClicks {
    bool left = false;
    bool middle = false;
    bool right = false;
};

// Resets the driver; the number of buttons it reports (a value outside 1 to
// 3 means no usable mouse). The pointer is hidden afterwards. With no driver
// behind int 33h (vector segment 0) no call is made and the count is 0.
int mouse_reset(Platform& platform, MouseState& mouse);

// True when a driver is installed behind int 33h; the driver is then enabled.
bool mouse_present(Platform& platform);

// visible 1 shows, 0 hides the pointer, once: repeated calls do not nest.
void mouse_cursor(Platform& platform, MouseState& mouse, int visible);

// The pointer position: a text cell (text true; the cell holding the pixel the
// driver reports) or pixels (text false).
MousePosition mouse_position(Platform& platform, bool text);

// Keeps the pointer inside a rectangle, in text cells (text true; then any
// value of 0 or less makes the call do nothing) or in pixels. The pointer can
// reach the bottom and right cells but not beyond them.
void mouse_window(Platform& platform, int top, int left, int bottom, int right, bool text);

// Each button that was pressed, reported once when all buttons have since
// been let go. With several held, the last non-zero mask seen counts.
MouseClicks mouse_clicks(Platform& platform, MouseState& mouse);

}  // namespace zv
