#pragma once
// What shows the machine's screen and feeds its keyboard and mouse: the
// terminal, the script player of headless runs, a test's driver.

#include "pc/devices/sound_event.h"
#include "pc/runtime/scope_exit.h"

namespace zv::pc {

class Machine;

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // Called at every poll of the keyboard, the mouse or the clock that finds
    // nothing new, and at each pass of a wait: deliver input
    // (machine.keyboard(), machine.mouse()), redraw from video memory. May
    // throw MachineHalt to stop the machine.
    virtual void on_poll(Machine& machine) = 0;
    // Called between the lines of a batch file, where the machine works on
    // without asking for input. A front end on a real terminal reads its
    // user's keys here, so that Ctrl+C and the quit key still reach a batch
    // file that loops; a script's events wait for the program to ask.
    virtual void on_busy(Machine& /*machine*/) {}
    virtual void on_sound(const SoundEvent& /*event*/) {}
    // A front end that can sleep on its input, waking at once when input
    // comes: the real clock then gathers the machine's idle time into its
    // sleeps (a frame's worth at a time), and a wait for a key that the
    // machine sees (the prompt's, int 16h's) sleeps in await_input until
    // input comes instead of polling. Otherwise the machine sleeps itself,
    // in short steps.
    virtual bool sleeps_on_input() const { return false; }
    // Returns the part left unslept, to be slept with the next.
    virtual double sleep(Machine& /*machine*/, double /*seconds*/) { return 0; }
    virtual void await_input(Machine& /*machine*/) {}
    // A redirected host program or a real DOS program (DOSBox) takes the
    // real terminal, and gives it back.
    virtual void suspend() {}
    virtual void resume() {}
    // True for a front end on the user's real terminal. (Host programs run on
    // the PC's screen with any front end.)
    virtual bool owns_terminal() const { return false; }
    // The rows of the terminal a host program on the PC's screen gets: the
    // PC's 25, or 24 while the front end shows the screen on 24 rows, so
    // that the program never needs a row folded away (asked again as it runs).
    virtual int host_program_rows() const { return 25; }
};

// Suspends the front end (null: none) until the result goes, however the
// scope is left: the real terminal is a host program's meanwhile.
inline auto terminal_aside(FrontEnd* front_end) {
    if (front_end != nullptr) {
        front_end->suspend();
    }
    return ScopeExit([front_end] {
        if (front_end != nullptr) {
            front_end->resume();
        }
    });
}

}  // namespace zv::pc
