#include "common/mouse.h"

#include "common/dos_call.h"

namespace zv {
namespace {

constexpr int pixels_per_cell = 8;

Registers driver_call(Platform& platform, std::uint16_t function, Registers registers = {}) {
    registers.ax = function;
    platform.interrupt(0x33, registers);
    return registers;
}

// Whether anything stands behind int 33h: a null vector must never be called.
bool driver_vector_set(Platform& platform) {
    Registers vector;
    vector.set_al(0x33);
    return dos_call(platform, 0x35, vector).es != 0;
}

// A pixel position as the cell it lies in (pixel / 8 + 1, rounded down): the
// cell the driver draws the pointer in, also for a driver that reports
// pixels inside a cell.
int cell_of(std::int16_t pixels) {
    int whole = pixels / pixels_per_cell;
    if (pixels % pixels_per_cell != 0 && pixels < 0) {
        --whole;
    }
    return whole + 1;
}

// The first pixel of a cell (1 = top or left), in unsigned arithmetic so
// that no value a caller passes can overflow.
std::uint16_t first_pixel_of(int cell) {
    return static_cast<std::uint16_t>((static_cast<unsigned>(cell) - 1u) * pixels_per_cell);
}

}  // namespace

int mouse_reset(Platform& platform, MouseState& mouse) {
    mouse.visible = 0;
    if (!driver_vector_set(platform)) {
        return 0;
    }
    return static_cast<std::int16_t>(driver_call(platform, 0x0000).bx);
}

bool mouse_present(Platform& platform) {
    if (!driver_vector_set(platform)) {
        return false;
    }
    driver_call(platform, 0x0020);
    return true;
}

void mouse_cursor(Platform& platform, MouseState& mouse, int visible) {
    if (visible == 1 && mouse.visible == 0) {
        driver_call(platform, 0x0001);
        mouse.visible = 1;
    } else if (visible == 0 && mouse.visible == 1) {
        driver_call(platform, 0x0002);
        mouse.visible = 0;
    }
}

MousePosition mouse_position(Platform& platform, bool text) {
    const Registers answer = driver_call(platform, 0x0003);
    const auto x = static_cast<std::int16_t>(answer.cx);
    const auto y = static_cast<std::int16_t>(answer.dx);
    if (!text) {
        return MousePosition{y, x};
    }
    return MousePosition{cell_of(y), cell_of(x)};
}

void mouse_window(Platform& platform, int top, int left, int bottom, int right, bool text) {
    Registers vertical;
    Registers horizontal;
    if (text) {
        if (top <= 0 || left <= 0 || bottom <= 0 || right <= 0) {
            return;
        }
        vertical.cx = first_pixel_of(top);
        vertical.dx = first_pixel_of(bottom);
        horizontal.cx = first_pixel_of(left);
        horizontal.dx = first_pixel_of(right);
    } else {
        vertical.cx = static_cast<std::uint16_t>(top);
        vertical.dx = static_cast<std::uint16_t>(bottom);
        horizontal.cx = static_cast<std::uint16_t>(left);
        horizontal.dx = static_cast<std::uint16_t>(right);
    }
    driver_call(platform, 0x0008, vertical);
    driver_call(platform, 0x0007, horizontal);
}

MouseClicks mouse_clicks(Platform& platform, MouseState& mouse) {
    MouseClicks clicks;
    const auto held = static_cast<std::int16_t>(driver_call(platform, 0x0003).bx);
    if (held != 0) {
        mouse.click_state = held;
    }
    if (mouse.click_state == held) {
        return clicks;
    }
    clicks.left = (mouse.click_state & 1) != 0;
    clicks.right = (mouse.click_state & 2) != 0;
    clicks.middle = (mouse.click_state & 4) != 0;
    mouse.click_state = 0;
    return clicks;
}

}  // namespace zv
