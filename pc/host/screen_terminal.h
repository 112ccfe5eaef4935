#pragma once
// A terminal (libvterm, xterm-like, 80x25 or fewer rows) whose screen is the
// PC's video memory and whose cursor is the PC's cursor: what a host program writes to
// it lands on the PC's screen as code page 437 characters in DOS colours,
// starting from the screen as it stands, and stays there afterwards. Keys,
// pastes and mouse events become the bytes a terminal sends back to the
// program: a paste bracketed and mouse reports in the form it asks for.
//
//   ScreenTerminal screen(machine);
//   screen.feed(bytes_from_the_program);
//   screen.type(keystroke);
//   write_to_the_program(screen.take_replies());

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/devices/keyboard_buffer.h"
#include "pc/devices/video_memory.h"
#include "pc/host/mode_switches.h"
#include "pc/host/mouse_reports.h"

struct VTerm;
struct VTermState;

namespace zv::pc {

class Machine;

class ScreenTerminal {
  public:
    // A terminal of terminal_rows rows (of the PC's 25, from the top).
    explicit ScreenTerminal(Machine& machine, int terminal_rows = VideoMemory::rows);
    ~ScreenTerminal();
    ScreenTerminal(const ScreenTerminal&) = delete;
    ScreenTerminal& operator=(const ScreenTerminal&) = delete;

    // Output of the program: text and control sequences, UTF-8.
    void feed(std::string_view bytes);
    // The terminal gets this many rows; the rows below them are blanked.
    void resize(int terminal_rows);
    void type(Keystroke key);
    // The edges of a paste, around the keys it types: marked when the
    // program asked for bracketed paste (mode 2004).
    void paste(bool starts);
    // The PC's pointer (cell 1-based, buttons as the mouse driver has them):
    // reported to a program that asked for mouse reports, else nothing.
    void point(int row, int column, std::uint16_t buttons);
    // What the terminal has to send to the program: keys, mouse reports and
    // answers to its queries. Emptied by the call.
    std::string take_replies();
    // Bells rung since the last call.
    int take_bells();

  private:
    struct Cell {
        std::uint8_t character = ' ';
        std::uint8_t attribute = 0x07;
        bool operator==(const Cell&) const = default;
    };
    using Cells = std::array<Cell, VideoMemory::rows * VideoMemory::columns>;
    // The colours and looks a program set, colours as DOS numbers (0-15).
    struct Pen {
        int foreground = 7;
        int background = 0;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
    };
    struct Callbacks;  // libvterm's, in the .cpp

    // row and column 0-based, into the terminal's cells.
    void put(int row, int column, Cell cell);
    // Writes the cells that changed since the last time into video memory:
    // once per chunk of output, however often it scrolled.
    void show();
    std::uint8_t pen_attribute() const;

    Machine& machine_;
    VTerm* terminal_ = nullptr;
    VTermState* state_ = nullptr;
    Cells cells_{};
    Cells shown_{};                     // as last written to video memory
    std::optional<Cells> main_screen_;  // kept while the alternate screen shows
    Pen pen_;
    std::string replies_;
    int bells_ = 0;
    int rows_ = VideoMemory::rows;
    bool attached_ = false;  // callbacks change the PC's screen once it is set up
    ModeSwitches mode_switches_;
    MouseReports mouse_;
};

}  // namespace zv::pc
