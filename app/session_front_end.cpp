#include "app/session_front_end.h"

#include "app/run_line.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/script/player.h"

namespace zv::app {

SessionFrontEnd::SessionFrontEnd(pc::FrontEnd& inner, const std::optional<std::string>& run_line,
                                 Watchdog* watchdog, const SoundOutputs& sounds)
    : inner_(inner), watchdog_(watchdog), sounds_(sounds) {
    if (run_line) {
        run_keys_ = run_line_keys(*run_line).keys;  // the options refused a line with an error
    }
}

void SessionFrontEnd::stop_when_the_watchdog_fired() {
    if (watchdog_ != nullptr && watchdog_->fired()) {
        halt_reason_ = watchdog_->message();
        throw pc::MachineHalt{halt_reason_};
    }
}

template <typename Turn>
void SessionFrontEnd::inner_turn(Turn turn) {
    stop_when_the_watchdog_fired();
    try {
        turn();
    } catch (const pc::MachineHalt& halt) {
        halt_reason_ = halt.reason;
        throw;
    }
}

void SessionFrontEnd::on_busy(pc::Machine& machine) {
    inner_turn([&] { inner_.on_busy(machine); });
}

double SessionFrontEnd::sleep(pc::Machine& machine, double seconds) {
    double unslept = 0;
    inner_turn([&] { unslept = inner_.sleep(machine, seconds); });
    return unslept;
}

void SessionFrontEnd::await_input(pc::Machine& machine) {
    if (run_keys_stored_ < run_keys_.size()) {
        on_poll(machine);  // the line is typed before any input is waited for
        return;
    }
    inner_turn([&] { inner_.await_input(machine); });
}

void SessionFrontEnd::on_poll(pc::Machine& machine) {
    if (run_keys_stored_ < run_keys_.size()) {
        stop_when_the_watchdog_fired();
        // The line first, whole; the other input once a poll has seen it.
        while (run_keys_stored_ < run_keys_.size() &&
               machine.keyboard().push(run_keys_[run_keys_stored_])) {
            ++run_keys_stored_;
        }
        return;
    }
    inner_turn([&] { inner_.on_poll(machine); });
}

}  // namespace zv::app
