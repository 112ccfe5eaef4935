#include "pc/script/player.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/devices/mouse_driver.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine.h"

namespace zv::pc {

namespace {
// A click holds its buttons this long, as a hand does: a program that polls
// the mouse at several places in one pass then sees the press at least once
// where it reads the buttons.
constexpr double click_hold_seconds = 0.1;
}  // namespace

ScriptPlayer::ScriptPlayer(EventSource next_event)
    : next_event_(std::move(next_event)), current_(next_event_()) {}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events)
    : ScriptPlayer([events = std::move(events), next = std::size_t{0}]() mutable {
          return next < events.size() ? std::optional(std::move(events[next++])) : std::nullopt;
      }) {}

bool ScriptPlayer::finished() const {
    return !current_ && release_mask_ == 0;
}

void ScriptPlayer::on_poll(Machine& machine) {
    if (release_mask_ != 0) {
        if (machine.elapsed_seconds() < release_at_) {
            return;
        }
        MouseDriver& mouse = machine.mouse();
        mouse.set_buttons(static_cast<std::uint16_t>(mouse.buttons() & ~release_mask_));
        release_mask_ = 0;
        return;
    }
    while (current_) {
        const Step step = apply(machine, *current_);
        if (step == Step::unfinished) {
            return;
        }
        current_ = next_event_();
        typed_ = 0;
        wait_until_.reset();
        if (step == Step::seen_next) {
            return;
        }
    }
    throw MachineHalt{};
}

ScriptPlayer::Step ScriptPlayer::apply(Machine& machine, const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::type:
            while (typed_ < event.text.size()) {
                const auto character = static_cast<std::uint8_t>(event.text[typed_]);
                if (!machine.keyboard().push(keystroke_for_character(character))) {
                    return Step::unfinished;
                }
                ++typed_;
            }
            return Step::seen_next;
        case ScriptEvent::Kind::key:
            return machine.keyboard().push(event.keystroke) ? Step::seen_next : Step::unfinished;
        case ScriptEvent::Kind::mouse:
            machine.mouse().move_to_cell(event.row, event.column);
            return Step::seen_next;
        case ScriptEvent::Kind::mouse_pixel:
            machine.mouse().place_at_pixel(event.x, event.y);
            return Step::seen_next;
        case ScriptEvent::Kind::press:
        case ScriptEvent::Kind::click: {
            MouseDriver& mouse = machine.mouse();
            mouse.set_buttons(static_cast<std::uint16_t>(mouse.buttons() | event.buttons));
            if (event.kind == ScriptEvent::Kind::click) {
                release_mask_ = event.buttons;
                release_at_ = machine.elapsed_seconds() + click_hold_seconds;
            }
            return Step::seen_next;
        }
        case ScriptEvent::Kind::release: {
            MouseDriver& mouse = machine.mouse();
            mouse.set_buttons(static_cast<std::uint16_t>(mouse.buttons() & ~event.buttons));
            return Step::seen_next;
        }
        case ScriptEvent::Kind::wait:
            if (!wait_until_) {
                wait_until_ = machine.elapsed_seconds() + event.seconds;
            }
            return machine.elapsed_seconds() >= *wait_until_ ? Step::go_on : Step::unfinished;
        case ScriptEvent::Kind::action:
            if (event.action) {
                event.action(machine);
            }
            return Step::go_on;
    }
    return Step::go_on;
}

}  // namespace zv::pc
