#pragma once
// A scenario's steps on a real DOS PC: the runner waits for each step's text
// in SCRSNAP's snapshots (read from the PC's drive C), gives the step's input
// through the PC's own means and takes the snapshot that follows, each wait
// with a deadline.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/dosbox.h"
#include "support/scenario.h"

namespace zv::test {

// How input reaches a real PC.
class PcInput {
  public:
    virtual ~PcInput() = default;
    // Moves the pointer to where the driver reports (x, y) in text mode;
    // false (and a test failure) when the PC cannot reach it.
    virtual bool point_at(int x, int y) = 0;
    // Where the driver then reports the pointer: (x, y) itself, unless the
    // PC's driver reports it otherwise.
    virtual std::pair<int, int> reported(int x, int y) const { return {x, y}; }
    virtual void press(const std::string& button) = 0;  // left, middle or right
    virtual void release(const std::string& button) = 0;
    virtual void key(const Input& key) = 0;
};

class ScenarioRunner {
  public:
    ScenarioRunner(const DosBox& drives, PcInput& input);

    // The first snapshot taken a while after this call (at least `later`
    // snapshots after the last one waited for) that satisfies the test;
    // nothing (and a test failure naming what) when none comes in time.
    std::optional<Snapshot> wait_for(const std::function<bool(const Snapshot&)>& test,
                                     const std::string& what, double seconds = 30, int later = 3);

    // Runs the steps, returning the snapshots of those that compare; a step
    // that fails ends them.
    std::vector<Snapshot> run(const std::vector<Step>& steps);

  private:
    // A click holds the button for a whole snapshot's two timer ticks, as a
    // hand holds it past the programs' polls.
    bool click(const std::string& button);

    const DosBox& drives_;
    PcInput& input_;
    int last_number_ = 0;
};

}  // namespace zv::test
