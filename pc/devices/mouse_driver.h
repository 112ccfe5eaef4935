#pragma once
// The int 33h mouse driver. Position is kept in pixels (8 per text cell);
// its text pointer shows as the cell under it with its attribute XOR 77h.
// A program's write into the pointer's cell becomes the cell's own contents
// with the pointer still drawn over it; hiding or moving the pointer shows
// the cell as last written.
//
// Host side (front ends, scripts, tests) moves it and sets its buttons;
// program side is int 33h functions 0, 1, 2, 3, 7, 8 and 20h.

#include <cstdint>

#include "platform/registers.h"

namespace zv::pc {

class VideoMemory;

class MouseDriver {
  public:
    MouseDriver(VideoMemory& video, bool installed, int buttons);

    bool installed() const { return installed_; }

    // ---- Host side ----
    void move_to_cell(int row, int column);  // 1-based, limited to the window
    void move_to_pixels(int x, int y);       // limited to the window
    void set_buttons(std::uint16_t mask);    // bit 0 left, 1 right, 2 middle
    int row() const;                         // 1-based cell of the pointer
    int column() const;
    std::uint16_t buttons() const { return buttons_; }
    bool pointer_shown() const { return shown_; }

    // ---- Program side ----
    void handle_interrupt(Registers& registers);

    // Video memory tells the driver about a write, so that a write under the
    // shown pointer becomes the cell's own contents (the pointer stays drawn).
    // Returns the byte that video memory must hold at that offset.
    std::uint8_t on_video_write(std::uint32_t offset, std::uint8_t value);

  private:
    void reset();
    // Sets the position, limited to the window, and keeps the pointer drawn.
    void move(int x, int y);
    void draw_pointer();
    void erase_pointer();

    VideoMemory& video_;
    bool installed_;
    int button_count_;
    int x_ = 0, y_ = 0;
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    std::uint16_t buttons_ = 0;
    bool shown_ = false;
    int hide_count_ = 1;                // the driver's internal cursor flag: shown at 0
    std::uint32_t pointer_offset_ = 0;  // character byte of the pointer's cell
    std::uint8_t saved_attribute_ = 0;  // that cell's own attribute
};

}  // namespace zv::pc
