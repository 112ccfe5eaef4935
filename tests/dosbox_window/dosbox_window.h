#pragma once
// The real DOS PC in a window: DOSBox on an X display of the test's own,
// with SCRSNAP resident so that the screen and the mouse driver's position
// can be read from the host while a program runs, and X input for the mouse
// and the keys.

#include <string>
#include <utility>
#include <vector>

#include "dosbox_window/x_display.h"
#include "support/dosbox.h"
#include "support/scenario_runner.h"

namespace zv::test {

class DosBoxWindow final : public PcInput {
  public:
    explicit DosBoxWindow(DosBox& dosbox);

    // Starts DOSBox with SCRSNAP loaded, then the command lines, and waits
    // for its window. False (and a test failure) when none comes.
    bool start(const std::vector<std::string>& commands);

    // The window pixel that DOSBox's driver reports as (x, y) in text mode.
    bool point_at(int x, int y) override;
    void press(const std::string& button) override;
    void release(const std::string& button) override;
    void key(const Input& key) override;  // xdotool's name of the key

  private:
    std::pair<int, int> window_size() const;  // width, height

    DosBox& dosbox_;
    XDisplay display_;
    std::string window_;
};

}  // namespace zv::test
