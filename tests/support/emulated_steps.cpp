#include "support/emulated_steps.h"

#include <gtest/gtest.h>

#include "dos/tools/screen_dump.h"
#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/script/parse.h"

namespace zv::test {

namespace {
// As long as the DOSBox side waits for a step's text, on the virtual clock.
constexpr double longest_wait_seconds = 30;
}  // namespace

EmulatedSteps::EmulatedSteps(std::vector<Step> steps) : steps_(std::move(steps)) {}

Snapshot EmulatedSteps::snapshot(pc::Machine& machine) const {
    Snapshot snapshot;
    snapshot.screen.bytes = dos_tools::screen_dump(machine);
    Registers position;
    position.ax = 0x0003;
    // Straight to the driver: the machine's int 33h would poll the front end.
    machine.mouse().handle_interrupt(position);
    snapshot.buttons = position.bx;
    snapshot.x = static_cast<std::int16_t>(position.cx);
    snapshot.y = static_cast<std::int16_t>(position.dx);
    return snapshot;
}

void EmulatedSteps::on_poll(pc::Machine& machine) {
    if (next_ == steps_.size()) {
        throw pc::MachineHalt{};
    }
    const Step& step = steps_[next_];
    if (!player_) {
        if (!ready(step, ScreenDump{dos_tools::screen_dump(machine)})) {
            if (waiting_since_ < 0) {
                waiting_since_ = machine.elapsed_seconds();
            } else if (machine.elapsed_seconds() - waiting_since_ > longest_wait_seconds) {
                ADD_FAILURE() << "the emulated PC never showed \"" << step.until << "\"";
                throw pc::MachineHalt{};
            }
            return;
        }
        waiting_since_ = -1;
        player_ = std::make_unique<pc::ScriptPlayer>(
            pc::parse_script(script_of(step.input) + "wait 0.5\n"));
    }
    try {
        player_->on_poll(machine);
    } catch (const pc::MachineHalt&) {
        // The step's script is played out.
        if (step.compare) {
            snapshots_.push_back(snapshot(machine));
        }
        player_.reset();
        ++next_;
    }
}

}  // namespace zv::test
