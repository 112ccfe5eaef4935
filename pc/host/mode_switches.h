#pragma once
// A program's output on its way to the terminal emulator, with each private
// mode switch that names several modes (ESC [ ? 1006 ; 1000 h, as ncurses
// sends it) split into one switch a mode: libvterm 0.1.4 sets only the first
// mode of a combined switch. The start of a switch that a read cut off waits
// for the rest of it. Every switch is also told, a mode at a time, for the
// modes the terminal keeps itself (the mouse's).
//
//   ModeSwitches switches;
//   std::vector<ModeSwitch> modes;
//   vterm_input_write(..., switches.split(bytes, modes));

#include <string>
#include <string_view>
#include <vector>

namespace zv::pc {

struct ModeSwitch {
    int mode = 0;
    bool on = false;
    bool operator==(const ModeSwitch&) const = default;
};

class ModeSwitches {
  public:
    // The bytes to go on with; `switches` gets each mode switch in them, in
    // order.
    std::string split(std::string_view bytes, std::vector<ModeSwitch>& switches);

  private:
    std::string held_;  // the start of a switch at the end of the last read
};

}  // namespace zv::pc
