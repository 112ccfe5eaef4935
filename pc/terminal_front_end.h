#pragma once
// The user's terminal as the PC's colour screen, keyboard and mouse
// (ncurses, wide characters). Video memory is drawn with code page 437 as
// Unicode, changed cells only, at most 60 times a second; keys become BIOS
// keystrokes (see terminal_keys.h, which also names the two host keys:
// Ctrl+P for PRINT SCREEN, Ctrl+] to quit); xterm mouse reports move the
// mouse driver. A beep rings the terminal's bell; tones stay silent, as a
// terminal has no way to play a pitch.
//
// Construction takes the terminal (raw mode, the alternate screen, mouse
// reporting); destruction, a signal, a crash or std::terminate gives it
// back as it was (terminal_restore.h).
//
//   TerminalFrontEnd terminal;    // throws std::runtime_error without a terminal
//   machine.set_front_end(&terminal);
//   machine.boot();

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>

#include "pc/front_end.h"
#include "pc/keyboard_buffer.h"
#include "pc/machine.h"
#include "pc/terminal_keys.h"
#include "pc/terminal_mouse.h"
#include "pc/terminal_painter.h"

namespace zv::pc {

class TerminalFrontEnd final : public FrontEnd {
  public:
    TerminalFrontEnd();
    ~TerminalFrontEnd() override;
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

    void on_poll(Machine& machine) override;
    void on_busy(Machine& machine) override { on_poll(machine); }
    void on_sound(const SoundEvent& event) override;
    void suspend() override;
    void resume() override;
    bool owns_terminal() const override { return true; }

  private:
    using Clock = std::chrono::steady_clock;

    void read_input(Machine& machine, Clock::time_point now);
    void deliver(const TerminalInput& input, Machine& machine);
    void draw(Machine& machine);
    void mouse_reporting(bool on);

    struct Screen;
    std::unique_ptr<Screen> screen_;
    std::optional<TerminalPainter> painter_;
    TerminalDecoder decoder_;
    MouseTracker mouse_;
    std::deque<Keystroke> typed_;  // waiting for room in the BIOS buffer
    std::size_t modes_mark_ = 0;
    std::size_t mouse_mark_ = 0;
    Clock::time_point last_input_{};
    Clock::time_point last_draw_{};
    std::optional<std::uint64_t> drawn_changes_;
    CursorState drawn_cursor_;
    bool draw_next_ = true;
};

}  // namespace zv::pc
