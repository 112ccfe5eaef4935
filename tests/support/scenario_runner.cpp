#include "support/scenario_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zv::test {

namespace {
// The snapshot after a press that the button is held until: the one after
// the next, so that a whole snapshot's two ticks pass.
constexpr int snapshots_held = 2;
}  // namespace

ScenarioRunner::ScenarioRunner(const DosBox& drives, PcInput& input)
    : drives_(drives), input_(input) {}

std::optional<Snapshot> ScenarioRunner::wait_for(const std::function<bool(const Snapshot&)>& test,
                                                 const std::string& what, double seconds,
                                                 int later) {
    const int first = last_number_ + later;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    std::optional<Snapshot> last;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto snapshot =
                parse_snapshot(drives_.read_file('C', snapshot_file).value_or(""))) {
            last = snapshot;
            if (snapshot->number >= first && test(*snapshot)) {
                last_number_ = snapshot->number;
                return snapshot;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string screen;
    for (int row = 1; last && row <= 25; ++row) {
        screen += "\n  [" + last->screen.row(row) + "]";
    }
    if (last) {
        screen += "\n  the pointer at " + std::to_string(last->x) + "," + std::to_string(last->y) +
                  ", buttons " + std::to_string(last->buttons);
    }
    ADD_FAILURE() << "the real PC never showed " << what << "; the last screen:" << screen;
    return std::nullopt;
}

bool ScenarioRunner::click(const std::string& button) {
    input_.press(button);
    const bool held =
        wait_for([](const Snapshot&) { return true; }, "a snapshot", 30, snapshots_held)
            .has_value();
    input_.release(button);
    return held;
}

std::vector<Snapshot> ScenarioRunner::run(const std::vector<Step>& steps) {
    std::vector<Snapshot> snapshots;
    for (const Step& step : steps) {
        if (!step.until.empty() &&
            !wait_for([&](const Snapshot& s) { return ready(step, s.screen); },
                      std::string(step.absent ? "the end of " : "") + "\"" + step.until + "\"")) {
            return snapshots;
        }
        const Input& input = step.input;
        if (input.kind == Input::Kind::pointer) {
            if (!input_.point_at(input.x, input.y)) {
                return snapshots;
            }
            // The driver's report first, then the programs' turn to show it.
            const auto [x, y] = input_.reported(input.x, input.y);
            if (step.reported &&
                !wait_for([&](const Snapshot& s) { return s.x == x && s.y == y; },
                          "the pointer at " + std::to_string(x) + "," + std::to_string(y))) {
                return snapshots;
            }
        } else if (input.kind == Input::Kind::click) {
            if (!click(input.button)) {
                return snapshots;
            }
        } else if (input.kind == Input::Kind::key) {
            input_.key(input);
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
