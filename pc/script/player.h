#pragma once
// Scripted input for headless runs and tests. Events apply when the running
// program or the interpreter next polls the keyboard, the mouse or the clock
// (or waits for a key), each after the previous one has been seen by at
// least one poll. When the events are used up the machine halts at the next
// poll (MachineHalt), in a pause too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/devices/keyboard_buffer.h"
#include "pc/devices/keyboard_layout.h"
#include "pc/machine/front_end.h"

namespace zv::pc {

struct ScriptEvent {
    enum class Kind {
        type,         // text: one keystroke per character, stored as the buffer has room
        key,          // keystroke
        mouse,        // row, column: move the pointer to that cell
        mouse_pixel,  // x, y: move the pointer to that pixel
        press,        // button mask
        release,      // button mask
        click,        // button mask: press, hold as a hand does, then release
        wait,         // seconds: the programs keep polling until the clock moved on so far
        action,       // run action(machine): screen captures, checks in tests
    };
    Kind kind = Kind::type;
    std::string text;
    Keystroke keystroke;
    int row = 0;
    int column = 0;
    int x = 0;
    int y = 0;
    std::uint16_t buttons = 0;
    double seconds = 0;
    std::function<void(Machine&)> action;
};

class ScriptPlayer : public FrontEnd {
  public:
    // Where the events come from, one at a time: nothing once they are
    // used up.
    using EventSource = std::function<std::optional<ScriptEvent>()>;

    explicit ScriptPlayer(EventSource next_event);
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    void on_poll(Machine& machine) override;
    bool finished() const;

  private:
    enum class Step {
        unfinished,  // the event needs later polls too
        seen_next,   // done; the next event waits until a poll has seen this one
        go_on,       // done; the next event may apply at this same poll
    };
    Step apply(Machine& machine, const ScriptEvent& event);

    EventSource next_event_;
    std::optional<ScriptEvent> current_;  // taken from the source, not yet done
    std::size_t typed_ = 0;               // characters of the current type event stored
    std::optional<double> wait_until_;    // the current wait's end, on the machine's clock
    std::uint16_t release_mask_ = 0;      // buttons a click holds down
    double release_at_ = 0;               // when it lets them go, on the machine's clock
};

}  // namespace zv::pc
