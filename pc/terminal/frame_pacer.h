#pragma once
// When the terminal front end draws the screen: once the program waits for
// input (the screen holds still over a few polls), at most 60 frames a
// second while it keeps changing, and a change that never holds still
// after a frame at the latest. Pure: the caller says what each poll found
// and when, and draws when told to.
//
//   FramePacer pacer;
//   if (pacer.poll(ScreenState{machine.video_changes(), machine.cursor()}, true, now)) {
//       draw();
//       pacer.drawn(state, now);
//   }

#include <chrono>
#include <cstdint>
#include <optional>

#include "pc/machine/machine.h"

namespace zv::pc {

struct ScreenState {
    std::uint64_t changes = 0;  // Machine::video_changes()
    CursorState cursor;
    bool operator==(const ScreenState& other) const {
        return changes == other.changes && cursor.row == other.cursor.row &&
               cursor.column == other.cursor.column && cursor.visible == other.cursor.visible;
    }
};

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto frame_interval = std::chrono::microseconds(1'000'000 / 60);
    // One pass of an input loop may poll two or three times before it draws
    // what the input changed: holding still over this many polls is waiting.
    static constexpr int still_polls = 8;

    // A poll found the screen so; idle: the program asked for input (not a
    // busy turn between batch lines, which is not waiting however still).
    // True: draw it now (then call drawn).
    bool poll(const ScreenState& state, bool idle, Clock::time_point now);
    // A poll that finds the screen as drawn needs no time: true when this
    // one did, and it counts as that poll; false, and nothing changes, when
    // it found something else (then call poll).
    bool poll_as_drawn(const ScreenState& state);
    // The machine is about to sleep: true to draw a change that waits.
    bool before_sleep(const ScreenState& state, Clock::time_point now);
    // How long a sleep may last before before_sleep would draw the change
    // that waits; nothing when none waits.
    std::optional<Clock::duration> due_in(Clock::time_point now) const;
    void drawn(const ScreenState& state, Clock::time_point now);
    // Nothing drawn since then, and no change waiting.
    bool still_since(Clock::time_point since) const;
    // The terminal's own picture is gone (resized, given back): draw at the
    // next poll whatever it finds.
    void redraw();

  private:
    bool undrawn(const ScreenState& state) const;
    bool frame_free(bool still, Clock::time_point now) const;

    std::optional<ScreenState> drawn_;
    std::optional<ScreenState> polled_;               // as the last poll found it
    int polls_still_ = 0;                             // polls in a row that found it unchanged
    std::optional<Clock::time_point> waiting_since_;  // an undrawn change first seen
    Clock::time_point last_draw_{};
    Clock::time_point draw_before_last_{};
};

}  // namespace zv::pc
