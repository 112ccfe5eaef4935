#include "dosbox_window/dosbox_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace zv::test {

namespace {
// The text mode 3 (7 on Hercules) of each machine as DOSBox 0.74's video
// BIOS tables have it: the width and height they count in pixels and the
// character height. Those of CGA, Tandy, PCjr and Hercules are no real
// adapter's (400 lines), so their driver's y runs past 200 over the window.
struct TextMode {
    float width, height, character_height;
};

TextMode text_mode(const std::string& machine) {
    if (machine == "hercules") {
        return {640, 400, 14};
    }
    if (machine == "ega") {
        return {640, 350, 14};
    }
    if (machine == "cga" || machine == "tandy" || machine == "pcjr") {
        return {640, 400, 8};
    }
    return {720, 400, 16};
}

// The driver's position for a window pixel, computed as DOSBox computes it
// with the pointer free (not captured): the pixel's share of the window
// times the mode's width, or times its height in mouse pixels (its 25 rows
// of 8).
int driver_x(int pixel, int window, const TextMode& mode) {
    return static_cast<int>(static_cast<float>(pixel) / static_cast<float>(window - 1) *
                            mode.width);
}
int driver_y(int pixel, int window, const TextMode& mode) {
    return static_cast<int>(static_cast<float>(pixel) / static_cast<float>(window - 1) *
                            mode.height * 8.0f / mode.character_height);
}

std::optional<int> pixel_for(int target, int size, const TextMode& mode,
                             int (*driver)(int, int, const TextMode&)) {
    for (int pixel = 0; pixel < size; ++pixel) {
        if (driver(pixel, size, mode) == target) {
            return pixel;
        }
    }
    return std::nullopt;
}

std::string button_number(const std::string& button) {
    return button == "left" ? "1" : button == "middle" ? "2" : "3";
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
}  // namespace

DosBoxWindow::DosBoxWindow(DosBox& dosbox) : dosbox_(dosbox) {}

bool DosBoxWindow::start(const std::vector<std::string>& commands) {
    std::vector<std::string> lines = {std::string("T:\\SCRSNAP C:\\") + snapshot_file};
    lines.insert(lines.end(), commands.begin(), commands.end());
    dosbox_.start_in_window(lines, display_.name());
    for (int attempt = 0; attempt < 200 && window_.empty(); ++attempt) {
        pause(100);
        std::istringstream found(display_.xdotool({"search", "--class", "dosbox"}).value_or(""));
        found >> window_;
    }
    if (window_.empty()) {
        ADD_FAILURE() << "no DOSBox window on " << display_.name();
        return false;
    }
    return true;
}

std::pair<int, int> DosBoxWindow::window_size() const {
    int width = 0;
    int height = 0;
    std::istringstream geometry(
        display_.xdotool({"getwindowgeometry", "--shell", window_}).value_or(""));
    for (std::string line; std::getline(geometry, line);) {
        if (line.starts_with("WIDTH=")) {
            width = std::stoi(line.substr(6));
        } else if (line.starts_with("HEIGHT=")) {
            height = std::stoi(line.substr(7));
        }
    }
    return {width, height};
}

bool DosBoxWindow::point_at(int x, int y) {
    // Asked each time: the window takes the text mode's size only once
    // DOSBox has set the mode.
    const auto [width, height] = window_size();
    const TextMode mode = text_mode(dosbox_.machine());
    const auto pixel_x = pixel_for(x, width, mode, &driver_x);
    const auto pixel_y = pixel_for(y, height, mode, &driver_y);
    if (!pixel_x || !pixel_y) {
        ADD_FAILURE() << "no pixel of the " << width << " x " << height
                      << " window gives the driver position " << x << "," << y;
        return false;
    }
    return display_
        .xdotool(
            {"mousemove", "--window", window_, std::to_string(*pixel_x), std::to_string(*pixel_y)})
        .has_value();
}

void DosBoxWindow::press(const std::string& button) {
    display_.xdotool({"mousedown", button_number(button)});
}

void DosBoxWindow::release(const std::string& button) {
    display_.xdotool({"mouseup", button_number(button)});
}

void DosBoxWindow::key(const Input& key) {
    display_.xdotool({"windowfocus", "--sync", window_});
    display_.xdotool({"key", key.x_key});
}

}  // namespace zv::test
