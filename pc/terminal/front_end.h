#pragma once
// The user's terminal as the PC's colour screen, keyboard and mouse
// (ncurses, wide characters). Video memory is drawn with code page 437 as
// Unicode, changed cells only, when the program waits for input and at most
// 60 times a second (frame_pacer.h); a window of 24 rows shows it with one
// row folded away (fold.h). The machine's idle time is slept on the
// terminal's input, so that a key wakes it at once; keys become BIOS
// keystrokes (see keys.h, which also names the three host keys: Ctrl+P for
// PRINT SCREEN, Ctrl+] to quit, Ctrl+^ to suspend); xterm mouse reports move
// the mouse driver, at the PC row shown where they came. While a host
// program on the PC's screen takes input, keys and pastes go to it past the
// BIOS buffer (Machine::pass_through), so a paste comes at the terminal's
// speed. A beep rings the terminal's bell; tones stay silent, as a terminal
// has no way to play a pitch.
//
// Construction takes the terminal (raw mode, the alternate screen, mouse
// reporting unless told not to, bracketed paste); destruction, a signal, a
// crash or std::terminate gives it back as it was (restore.h). A stop
// (SIGTSTP, SIGTTIN, SIGTTOU or the suspend key) gives it back for the
// while, and the first turn after zorpc goes on takes it again and draws the
// screen whole (pc/runtime/job_control.h).
//
//   TerminalFrontEnd terminal;    // throws std::runtime_error without a terminal
//   machine.set_front_end(&terminal);
//   machine.boot();

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <variant>

#include "pc/devices/keyboard_buffer.h"
#include "pc/machine/front_end.h"
#include "pc/machine/machine.h"
#include "pc/terminal/frame_pacer.h"
#include "pc/terminal/keys.h"
#include "pc/terminal/mouse.h"
#include "pc/terminal/painter.h"

namespace zv::pc {

class TerminalFrontEnd final : public FrontEnd {
  public:
    // mouse_tracking: the terminal reports the mouse (false: its mouse is
    // left alone, for a PC without one).
    explicit TerminalFrontEnd(bool mouse_tracking = true);
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    void on_poll(Machine& machine) override;
    void on_busy(Machine& machine) override;
    void on_sound(const SoundEvent& event) override;
    bool sleeps_on_input() const override { return true; }
    double sleep(Machine& machine, double seconds) override;
    void await_input(Machine& machine) override;
    void suspend() override;
    void resume() override;
    bool owns_terminal() const override { return true; }
    int host_program_rows() const override;

  private:
    using Clock = std::chrono::steady_clock;
    using HeldInput = std::variant<Keystroke, MouseState>;

    void read_input(Machine& machine, Clock::time_point now);
    void deliver(const TerminalInput& input, Machine& machine);
    // Input held back, in the order it came: keys while the BIOS buffer is
    // full, and the mouse's states with each change of its buttons for a poll
    // of its own (a program sees a click by reading the button down, then up,
    // so a press and its release read in one go must not become one state,
    // nor a release and the move after it).
    void hold(const HeldInput& input);
    // A key, or a paste's edge: to the host program that takes input past
    // the BIOS buffer, unless keys held for the buffer must go first.
    void give(Machine& machine, const PassedInput& input);
    void hand_over_held(Machine& machine);
    // idle: a poll that found nothing new (on_poll), not a busy turn.
    void take_turn(Machine& machine, bool idle);
    void draw(Machine& machine, const ScreenState& state, Clock::time_point now);
    // Sleeps on the terminal's input until the deadline or until input comes
    // (none: only then), drawing a change when it falls due.
    void sleep_until(Machine& machine, std::optional<Clock::time_point> deadline);
    void mouse_reporting(bool on);
    // After a stop gave the terminal back: takes it again, drawn whole.
    void take_back_if_stopped();
    void bracketed_paste(bool on);

    struct Screen;
    std::unique_ptr<Screen> screen_;
    std::optional<TerminalPainter> painter_;
    TerminalDecoder decoder_;
    MouseTracker mouse_;
    std::deque<HeldInput> held_;
    bool mouse_tracking_ = true;
    std::size_t modes_mark_ = 0;
    std::size_t mouse_mark_ = 0;
    std::size_t paste_mark_ = 0;
    Clock::time_point last_input_{};  // when input was last read or slept on
    int idle_polls_unclocked_ = 0;    // since the clock was last read
    FramePacer pacer_;
};

}  // namespace zv::pc
