#pragma once
// What shows the machine's screen and feeds its keyboard and mouse: the
// terminal, the script player of headless runs, a test's driver.

#include "pc/sound_event.h"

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
    virtual void on_sound(const SoundEvent& /*event*/) {}
    // A host program takes the real terminal, and gives it back.
    virtual void suspend() {}
    virtual void resume() {}
    // True for a front end on the user's real terminal: a host program then
    // runs on that terminal. Otherwise its input is empty and its output is
    // written to the emulated screen.
    virtual bool owns_terminal() const { return false; }
};

}  // namespace zv::pc
