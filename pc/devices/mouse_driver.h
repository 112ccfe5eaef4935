#pragma once
// The int 33h mouse driver. Position is kept in pixels (8 per text cell).
// Its text pointer is drawn as DOSBox's driver draws it: showing it saves
// the cell under it and writes the cell back with the colours flipped
// (VideoMemory::pointer_attribute); hiding or moving it writes the saved
// cell back, also when a program has written there since. A program's write
// into that cell replaces the pointer until the next move draws it again. A
// reset takes a shown pointer off the same way; a new window (functions 7
// and 8) moves the position into it but not the drawing.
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
    // The same, but reported as it is until the next move or reset, as a
    // driver that reports pixels inside a text cell does (DOSBox's), where
    // this driver reports the cell's top left pixel.
    void place_at_pixel(int x, int y);
    void set_buttons(std::uint16_t mask);  // bit 0 left, 1 right, 2 middle
    int row() const;                       // 1-based cell of the pointer
    int column() const;
    std::uint16_t buttons() const { return buttons_; }
    bool pointer_shown() const { return hide_count_ == 0; }
    // The attribute saved from under the drawn pointer (what hiding it
    // writes back).
    std::uint8_t covered_attribute() const { return saved_attribute_; }

    // ---- Program side ----
    void handle_interrupt(Registers& registers);

  private:
    void reset();
    // Sets the position, limited to the window; a shown pointer is drawn
    // again when the position changed.
    void move(int x, int y);
    void limit_to_window();
    // Writes back the saved cell, if any, then saves the cell at the
    // position and draws the pointer there.
    void draw_pointer();
    void restore_saved_cell();

    VideoMemory& video_;
    bool installed_;
    int button_count_;
    int x_ = 0, y_ = 0;
    bool reported_as_placed_ = false;  // place_at_pixel: no rounding to the cell
    int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
    std::uint16_t buttons_ = 0;
    int hide_count_ = 1;              // the driver's internal cursor flag: shown at 0
    bool saved_ = false;              // a cell is saved from under the drawn pointer
    std::uint32_t saved_offset_ = 0;  // its character byte
    std::uint8_t saved_character_ = 0;
    std::uint8_t saved_attribute_ = 0;
};

}  // namespace zv::pc
