#pragma once
// What shows the machine's screen and feeds its keyboard and mouse: the
// terminal, the script player of headless runs, a test's driver.

#include "pc/devices/sound_event.h"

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
    // A real DOS program (DOSBox) takes the real terminal, and gives it back.
    virtual void suspend() {}
    virtual void resume() {}
    // True for a front end on the user's real terminal. (Host programs run on
    // the PC's screen with any front end.)
    virtual bool owns_terminal() const { return false; }
};

}  // namespace zv::pc
