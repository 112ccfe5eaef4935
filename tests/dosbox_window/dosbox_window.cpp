#include "dosbox_window/dosbox_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace zv::test {

namespace {
constexpr const char* snapshot_file = "SNAP.BIN";
constexpr std::size_t snapshot_size = 4010;
// A snapshot counts as taken after an input when it is this many snapshots
// (of two ticks each) later: the programs have then polled many times.
constexpr int snapshots_after_input = 3;

int word_at(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The driver's position for a window pixel, computed as DOSBox computes it
// with the pointer free (not captured): the pixel's share of the window
// times the text mode's width (720) or its height in mouse pixels (200).
int driver_x(int pixel, int width) {
    return static_cast<int>(static_cast<float>(pixel) / static_cast<float>(width - 1) * 720.0f);
}
int driver_y(int pixel, int height) {
    return static_cast<int>(static_cast<float>(pixel) / static_cast<float>(height - 1) * 400.0f *
                            8.0f / 16.0f);
}

std::optional<int> pixel_for(int target, int size, int (*driver)(int, int)) {
    for (int pixel = 0; pixel < size; ++pixel) {
        if (driver(pixel, size) == target) {
            return pixel;
        }
    }
    return std::nullopt;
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

std::optional<Snapshot> DosBoxWindow::read_snapshot() const {
    const std::string bytes = dosbox_.read_file('C', snapshot_file).value_or("");
    if (bytes.size() != snapshot_size) {
        return std::nullopt;
    }
    Snapshot snapshot;
    snapshot.screen.bytes = bytes.substr(0, 4002);
    snapshot.buttons = word_at(bytes, 4002);
    snapshot.x = word_at(bytes, 4004);
    snapshot.y = word_at(bytes, 4006);
    snapshot.number = word_at(bytes, 4008) & 0xFFFF;
    return snapshot;
}

std::optional<Snapshot> DosBoxWindow::wait_for(const std::function<bool(const Snapshot&)>& test,
                                               const std::string& what, double seconds) {
    const int first = last_number_ + snapshots_after_input;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    std::optional<Snapshot> last;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto snapshot = read_snapshot()) {
            last = snapshot;
            if (snapshot->number >= first && test(*snapshot)) {
                last_number_ = snapshot->number;
                return snapshot;
            }
        }
        pause(20);
    }
    std::string screen;
    for (int row = 1; last && row <= 25; ++row) {
        screen += "\n  [" + last->screen.row(row) + "]";
    }
    ADD_FAILURE() << "DOSBox never showed " << what << "; the last screen:" << screen;
    return std::nullopt;
}

bool DosBoxWindow::point_at(int x, int y) {
    // Asked each time: the window takes the text mode's size only once
    // DOSBox has set the mode.
    const auto [width, height] = window_size();
    const auto pixel_x = pixel_for(x, width, &driver_x);
    const auto pixel_y = pixel_for(y, height, &driver_y);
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

void DosBoxWindow::click(const std::string& button) {
    const std::string number = button == "left" ? "1" : button == "middle" ? "2" : "3";
    display_.xdotool({"mousedown", number});
    pause(100);
    display_.xdotool({"mouseup", number});
}

void DosBoxWindow::key(const std::string& name) {
    display_.xdotool({"windowfocus", "--sync", window_});
    display_.xdotool({"key", name});
}

std::vector<Snapshot> DosBoxWindow::run(const std::vector<Step>& steps) {
    std::vector<Snapshot> snapshots;
    for (const Step& step : steps) {
        if (!step.until.empty() &&
            !wait_for([&](const Snapshot& s) { return ready(step, s.screen); },
                      std::string(step.absent ? "the end of " : "") + "\"" + step.until + "\"")) {
            return snapshots;
        }
        const Input& input = step.input;
        if (input.kind == Input::Kind::pointer) {
            if (!point_at(input.x, input.y)) {
                return snapshots;
            }
            // The driver's report first, then the programs' turn to show it.
            if (step.reported &&
                !wait_for(
                    [&](const Snapshot& s) { return s.x == input.x && s.y == input.y; },
                    "the pointer at " + std::to_string(input.x) + "," + std::to_string(input.y))) {
                return snapshots;
            }
        } else if (input.kind == Input::Kind::click) {
            click(input.button);
        } else if (input.kind == Input::Kind::key) {
            key(input.x_key);
        }
        const auto after = wait_for([](const Snapshot&) { return true; }, "a snapshot");
        if (!after) {
            return snapshots;
        }
        if (step.compare) {
            snapshots.push_back(*after);
        }
    }
    return snapshots;
}

}  // namespace zv::test
