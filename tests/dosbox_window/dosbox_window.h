#pragma once
// The real DOS PC in a window: DOSBox on an X display of the test's own,
// with SCRSNAP resident so that the screen and the mouse driver's position
// can be read from the host while a program runs, and X input for the mouse
// and the keys.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dosbox_window/scenario.h"
#include "dosbox_window/x_display.h"
#include "support/dosbox.h"

namespace zv::test {

class DosBoxWindow {
  public:
    explicit DosBoxWindow(DosBox& dosbox);

    // Starts DOSBox with SCRSNAP loaded, then the command lines, and waits
    // for its window. False (and a test failure) when none comes.
    bool start(const std::vector<std::string>& commands);

    // The first snapshot taken a while after this call that satisfies the
    // test; nothing (and a test failure naming what) when none comes in time.
    std::optional<Snapshot> wait_for(const std::function<bool(const Snapshot&)>& test,
                                     const std::string& what, double seconds = 30);

    // Moves the X pointer to the window pixel that DOSBox's driver reports
    // as (x, y) in text mode; false when no window pixel gives it.
    bool point_at(int x, int y);
    void click(const std::string& button);  // held a tenth of a second, as a hand does
    void key(const std::string& name);      // xdotool's key name

    // Runs the steps, returning the snapshots of those that compare; a step
    // that fails ends them.
    std::vector<Snapshot> run(const std::vector<Step>& steps);

  private:
    std::optional<Snapshot> read_snapshot() const;
    std::pair<int, int> window_size() const;  // width, height

    DosBox& dosbox_;
    XDisplay display_;
    std::string window_;
    int last_number_ = 0;
};

}  // namespace zv::test
