#include "dosbox_window/window_fixture.h"

#include "dosbox_window/dosbox_window.h"
#include "support/scenario_runner.h"

namespace zv::test {

// Skips (or fails, under ZV_REQUIRE_DOS) the running test without an X
// server and xdotool.
#define ZV_NEED_X_DISPLAY() ZV_NEED_FOR_DOS(::zv::test::XDisplay::unavailable())

void DosBoxWindowTest::SetUp() {
    ZV_NEED_X_DISPLAY();
    BothPcsScenarioTest::SetUp();
}

std::vector<Snapshot> DosBoxWindowTest::run_on_real_pc(const std::vector<std::string>& commands,
                                                       const std::vector<Step>& steps) {
    DosBoxWindow window(*dosbox_);
    if (!window.start(commands)) {
        return {};
    }
    return ScenarioRunner(*dosbox_, window).run(steps);
}

}  // namespace zv::test
