#pragma once
// Mouse reports of an xterm-style terminal with any-motion tracking: the SGR
// form "ESC [ < b ; x ; y M" ("m" on a release) and the older form
// "ESC [ M" followed by three bytes, and what they mean for the PC's mouse.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zv::pc {

struct MouseReport {
    int column = 1;  // 1-based cell
    int row = 1;
    int button = 0;  // 0 left, 1 middle, 2 right, 3 none (a motion or the old form's release)
    bool motion = false;
    bool release = false;
    bool wheel = false;
    bool operator==(const MouseReport&) const = default;
};

// The parameters of an SGR report ("0;12;5" after the "<") and its final
// byte ('M' or 'm'); nothing for a malformed one.
std::optional<MouseReport> parse_sgr_mouse(std::string_view parameters, char final);
// The three bytes after "ESC [ M".
MouseReport parse_x10_mouse(std::uint8_t button, std::uint8_t x, std::uint8_t y);

// Where the pointer is and which buttons are down (bit 0 left, 1 right,
// 2 middle), as the mouse driver takes them.
struct MouseState {
    int column = 1;
    int row = 1;
    std::uint16_t buttons = 0;
    bool operator==(const MouseState&) const = default;
};

// Follows the reports; a report that changes neither place nor buttons
// (the wheel, a repeated motion) gives nothing.
class MouseTracker {
  public:
    std::optional<MouseState> apply(const MouseReport& report);

  private:
    MouseState state_;
    bool known_ = false;
};

}  // namespace zv::pc
