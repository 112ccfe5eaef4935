#pragma once
// The mouse reports an xterm sends a program, for the events it asked for
// (mode 1000: presses and releases, 1002: drags too, 1003: every move) in
// the form it asked for (the X10 bytes, 1005: UTF-8, 1006: SGR, 1015:
// urxvt's numbers), switched as xterm switches them: a form set is the one
// used, resetting it goes back to the X10 bytes, and resetting any of the
// events ends the reports. (libvterm 0.1.4 leaves the 32 out of urxvt's
// numbers, so the reports are made here.)
//
//   MouseReports mouse;
//   mouse.switch_mode(1000, true);
//   program_input += mouse.update(row, column, buttons);

#include <cstdint>
#include <string>

namespace zv::pc {

class MouseReports {
  public:
    // A private mode switch of the program's; modes other than the mouse's
    // are no business of this.
    void switch_mode(int mode, bool on);
    // The PC's pointer now (cell 1-based, buttons as the mouse driver has
    // them: bit 0 left, 1 right, 2 middle): the reports of what changed
    // since the last call that the program asked for.
    std::string update(int row, int column, std::uint16_t buttons);

  private:
    enum class Events { none, clicks, drags, moves };
    enum class Form { x10, utf8, sgr, urxvt };
    // code: xterm's button code (0 left, 1 middle, 2 right, 3 none; +32 for
    // a move); released: a button let go.
    std::string report(int code, bool released) const;

    Events events_ = Events::none;
    Form form_ = Form::x10;
    int row_ = 0;  // 0: not known yet
    int column_ = 0;
    std::uint16_t buttons_ = 0;
};

}  // namespace zv::pc
