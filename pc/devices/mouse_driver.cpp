/*
 * Answers a program's int 33h calls from a position, buttons and window that the host side feeds
 * in. Both sides meet in the same state: host moves are clamped to the window the program set, and
 * redraw the pointer only while the program has it shown. The pointer lives in video memory
 * itself, so one covered cell is remembered and put back before another is drawn on.
 */
#include "pc/devices/mouse_driver.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "pc/devices/video_memory.h"

namespace zv::pc {

namespace {
constexpr int cell_pixels = 8;
constexpr int screen_width = VideoMemory::columns * cell_pixels;  // 640
constexpr int screen_height = VideoMemory::rows * cell_pixels;    // 200

// The standard driver takes a range in either order and keeps it on screen.
std::pair<int, int> range(std::uint16_t a, std::uint16_t b, int screen_size) {
    // With cx 700 and dx 100 on the 640-pixel width, the window becomes 100 to 639.
    const int low = std::clamp<int>(std::min(a, b), 0, screen_size - 1);
    const int high = std::clamp<int>(std::max(a, b), 0, screen_size - 1);
    return {low, high};
}
}  // namespace

MouseDriver::MouseDriver(VideoMemory& video, bool installed, int buttons)
    : video_(video), installed_(installed), button_count_(buttons) {
    reset();
}

void MouseDriver::move_to_cell(int row, int column) {
    reported_as_placed_ = false;
    // Row 3, column 10 becomes pixel (72, 16), the cell's top left corner.
    move((column - 1) * cell_pixels, (row - 1) * cell_pixels);
}

void MouseDriver::move_to_pixels(int x, int y) {
    reported_as_placed_ = false;
    move(x, y);
}

void MouseDriver::place_at_pixel(int x, int y) {
    move(x, y);
    // Affects only what function 3 reports; the pointer is still drawn on the whole cell that
    // holds the pixel.
    reported_as_placed_ = true;
}

void MouseDriver::set_buttons(std::uint16_t mask) {
    buttons_ = mask;
}

int MouseDriver::row() const {
    return y_ / cell_pixels + 1;
}

int MouseDriver::column() const {
    return x_ / cell_pixels + 1;
}

void MouseDriver::handle_interrupt(Registers& registers) {
    if (!installed_) {
        // Nothing answers; a reset reads back as zero buttons.
        if (registers.ax == 0x0000) {
            registers.bx = 0;
        }
        return;
    }
    switch (registers.ax) {
        case 0x0000:
            reset();
            registers.ax = 0xFFFF;
            registers.bx = static_cast<std::uint16_t>(button_count_);
            break;
        case 0x0001:
            // Hides nest: after two hides it takes two shows to bring the pointer back. The count
            // stops at 0, so surplus shows are not saved up against a later hide.
            if (hide_count_ > 0) {
                --hide_count_;
            }
            if (hide_count_ == 0) {
                draw_pointer();
            }
            break;
        case 0x0002:
            // Only the first of several hides has a cell to put back.
            if (hide_count_ == 0) {
                restore_saved_cell();
            }
            ++hide_count_;
            break;
        case 0x0003: {
            // Buttons the mouse does not have never read as pressed.
            const std::uint16_t present = button_count_ >= 3 ? 0x7 : 0x3;
            registers.bx = static_cast<std::uint16_t>(buttons_ & present);
            // In text mode the driver reports the top left pixel of the cell.
            const int rounding = reported_as_placed_ ? 1 : cell_pixels;
            // Integer division drops the remainder: x 77 reads as 72 normally, and as 77 after
            // place_at_pixel.
            registers.cx = static_cast<std::uint16_t>((x_ / rounding) * rounding);
            registers.dx = static_cast<std::uint16_t>((y_ / rounding) * rounding);
            break;
        }
        case 0x0007:
            std::tie(min_x_, max_x_) = range(registers.cx, registers.dx, screen_width);
            limit_to_window();
            break;
        case 0x0008:
            std::tie(min_y_, max_y_) = range(registers.cx, registers.dx, screen_height);
            limit_to_window();
            break;
        case 0x0020:
            // Enable: this driver is never disabled, so there is nothing to do.
            break;
        default:
            break;
    }
}

void MouseDriver::reset() {
    // Must come before the hide count and saved flag are overwritten, or the drawn pointer would
    // stay on the screen with nothing left to remove it.
    if (pointer_shown()) {
        restore_saved_cell();
    }
    hide_count_ = 1;
    saved_ = false;
    reported_as_placed_ = false;
    min_x_ = 0;
    max_x_ = screen_width - 1;
    min_y_ = 0;
    max_y_ = screen_height - 1;
    // The centre, pixel (320, 100), is row 13, column 41. The button state is not touched by a
    // reset.
    x_ = screen_width / 2;
    y_ = screen_height / 2;
}

void MouseDriver::move(int x, int y) {
    x = std::clamp(x, min_x_, max_x_);
    y = std::clamp(y, min_y_, max_y_);
    // Compared after clamping, so pushing against the window's edge redraws nothing. A move within
    // one cell does count and draws the pointer again.
    const bool moved = x != x_ || y != y_;
    x_ = x;
    y_ = y;
    if (moved && pointer_shown()) {
        draw_pointer();
    }
}

void MouseDriver::limit_to_window() {
    x_ = std::clamp(x_, min_x_, max_x_);
    y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::draw_pointer() {
    // Restoring first matters when the pointer stays in the same cell: otherwise the flipped
    // attribute would be saved as the cell's own, and hiding would leave the flipped colours
    // behind.
    restore_saved_cell();
    saved_offset_ = VideoMemory::cell_offset(row(), column());
    saved_character_ = video_.read(saved_offset_);
    saved_attribute_ = video_.read(saved_offset_ + 1);
    saved_ = true;
    video_.write(saved_offset_ + 1, VideoMemory::pointer_attribute(saved_attribute_));
}

void MouseDriver::restore_saved_cell() {
    if (saved_) {
        video_.write(saved_offset_, saved_character_);
        video_.write(saved_offset_ + 1, saved_attribute_);
        // Clearing the flag makes a second call do nothing, so an old cell is not written over
        // newer text.
        saved_ = false;
    }
}

}  // namespace zv::pc
