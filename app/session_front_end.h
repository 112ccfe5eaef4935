#pragma once
// The front end a zorpc session runs with: it types the --run line at the
// first polls, then hands every poll to the real front end (terminal or
// script player), stops the machine when the watchdog has fired, and keeps
// the reason of a halt that is no normal stop.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/sound_outputs.h"
#include "app/watchdog.h"
#include "pc/devices/keyboard_buffer.h"
#include "pc/machine/front_end.h"

namespace zv::app {

class SessionFrontEnd : public pc::FrontEnd {
  public:
    SessionFrontEnd(pc::FrontEnd& inner, const std::optional<std::string>& run_line,
                    Watchdog* watchdog, const SoundOutputs& sounds);

    void on_poll(pc::Machine& machine) override;
    void on_busy(pc::Machine& machine) override;
    // The terminal's bell only where the speaker is not heard.
    void on_sound(const pc::SoundEvent& event) override {
        if (sounds_.rings_bell()) {
            inner_.on_sound(event);
        }
    }
    void suspend() override { inner_.suspend(); }
    void resume() override { inner_.resume(); }
    bool owns_terminal() const override { return inner_.owns_terminal(); }
    int host_program_rows() const override { return inner_.host_program_rows(); }
    bool sleeps_on_input() const override { return inner_.sleeps_on_input(); }
    double sleep(pc::Machine& machine, double seconds) override;
    void await_input(pc::Machine& machine) override;

    // Empty after a normal stop; else what went wrong (timeout, a file).
    const std::string& halt_reason() const { return halt_reason_; }

  private:
    void stop_when_the_watchdog_fired();
    // Runs a turn of the inner front end, keeping the reason it halts for.
    template <typename Turn>
    void inner_turn(Turn turn);

    pc::FrontEnd& inner_;
    std::vector<pc::Keystroke> run_keys_;
    std::size_t run_keys_stored_ = 0;
    Watchdog* watchdog_;
    const SoundOutputs& sounds_;
    std::string halt_reason_;
};

}  // namespace zv::app
