#include "app/session_front_end.h"

#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/script/player.h"

namespace zv::app {

SessionFrontEnd::SessionFrontEnd(pc::FrontEnd& inner, const std::optional<std::string>& run_line,
                                 Watchdog* watchdog, const SoundOutputs& sounds)
    : inner_(inner), watchdog_(watchdog), sounds_(sounds) {
    if (run_line) {
        for (char character : *run_line) {
            run_keys_.push_back(pc::keystroke_for_character(static_cast<std::uint8_t>(character)));
        }
        pc::key_by_name("Enter", run_keys_.emplace_back());
    }
}

void SessionFrontEnd::stop_when_the_watchdog_fired() {
    if (watchdog_ != nullptr && watchdog_->fired()) {
        watchdog_->acknowledge();
        halt_reason_ = watchdog_->message();
        throw pc::MachineHalt{halt_reason_};
    }
}

void SessionFrontEnd::on_busy(pc::Machine& machine) {
    stop_when_the_watchdog_fired();
    try {
        inner_.on_busy(machine);
    } catch (const pc::MachineHalt& halt) {
        halt_reason_ = halt.reason;
        throw;
    }
}

void SessionFrontEnd::on_poll(pc::Machine& machine) {
    stop_when_the_watchdog_fired();
    if (run_keys_stored_ < run_keys_.size()) {
        // The line first, whole; the other input once a poll has seen it.
        while (run_keys_stored_ < run_keys_.size() &&
               machine.keyboard().push(run_keys_[run_keys_stored_])) {
            ++run_keys_stored_;
        }
        return;
    }
    try {
        inner_.on_poll(machine);
    } catch (const pc::MachineHalt& halt) {
        halt_reason_ = halt.reason;
        throw;
    }
}

}  // namespace zv::app
