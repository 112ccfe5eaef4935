#include "pc/terminal/mouse.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zv::pc {

namespace {

constexpr int motion_bit = 32;
constexpr int wheel_bit = 64;

// The driver's mask bit of a terminal button number (0 left, 1 middle, 2 right).
std::uint16_t mask_of(int button) {
    constexpr std::array<std::uint16_t, 3> masks = {1, 4, 2};
    return button >= 0 && button < 3 ? masks[static_cast<std::size_t>(button)] : 0;
}

MouseReport from_code(int code, int column, int row) {
    MouseReport report;
    report.column = column;
    report.row = row;
    report.button = code & 3;
    report.motion = (code & motion_bit) != 0;
    report.wheel = (code & wheel_bit) != 0 || code >= 128;
    return report;
}

}  // namespace

std::optional<MouseReport> parse_sgr_mouse(std::string_view parameters, char final) {
    if (final != 'M' && final != 'm') {
        return std::nullopt;
    }
    std::array<int, 3> numbers{};
    const char* next = parameters.data();
    const char* end = parameters.data() + parameters.size();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (next == end || *next != ';') {
                return std::nullopt;
            }
            ++next;
        }
        auto [stop, error] = std::from_chars(next, end, numbers[i]);
        if (error != std::errc{} || numbers[i] < 0) {
            return std::nullopt;
        }
        next = stop;
    }
    if (next != end || numbers[1] < 1 || numbers[2] < 1) {
        return std::nullopt;
    }
    MouseReport report = from_code(numbers[0], numbers[1], numbers[2]);
    report.release = final == 'm';
    return report;
}

MouseReport parse_x10_mouse(std::uint8_t button, std::uint8_t x, std::uint8_t y) {
    // Each byte is its value plus 32; columns past 223 cannot be told.
    auto value = [](std::uint8_t byte) { return byte < 32 ? 0 : byte - 32; };
    MouseReport report = from_code(value(button), std::max(1, value(x)), std::max(1, value(y)));
    report.release = report.button == 3 && !report.motion && !report.wheel;
    return report;
}

std::optional<MouseState> MouseTracker::apply(const MouseReport& report) {
    if (report.wheel) {
        return std::nullopt;
    }
    MouseState next = state_;
    next.column = report.column;
    next.row = report.row;
    if (report.motion) {
        // A motion names the button held (3: none), which mends a press or
        // release that happened outside the window.
        next.buttons = report.button == 3
                           ? 0
                           : static_cast<std::uint16_t>(next.buttons | mask_of(report.button));
    } else if (report.release) {
        next.buttons = report.button == 3
                           ? 0
                           : static_cast<std::uint16_t>(next.buttons & ~mask_of(report.button));
    } else {
        next.buttons = static_cast<std::uint16_t>(next.buttons | mask_of(report.button));
    }
    if (known_ && next == state_) {
        return std::nullopt;
    }
    known_ = true;
    state_ = next;
    return state_;
}

}  // namespace zv::pc
