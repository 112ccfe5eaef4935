#include "pc/devices/video_memory.h"

#include "pc/devices/mouse_driver.h"

namespace zv::pc {

VideoMemory::VideoMemory() {
    // Power-on screen: blanks in light grey on black.
    for (std::uint32_t offset = 0; offset < size; offset += 2) {
        bytes_[offset] = ' ';
        bytes_[offset + 1] = 0x07;
    }
}

void VideoMemory::attach_mouse(MouseDriver* mouse) {
    mouse_ = mouse;
}

std::uint8_t VideoMemory::read(std::uint32_t offset) const {
    return bytes_[offset % size];
}

std::uint8_t VideoMemory::read_own(std::uint32_t offset) const {
    const std::uint8_t shown = read(offset);
    if (mouse_ != nullptr && mouse_->pointer_shown() &&
        offset == cell_offset(mouse_->row(), mouse_->column()) + 1) {
        return shown ^ pointer_xor;
    }
    return shown;
}

void VideoMemory::write(std::uint32_t offset, std::uint8_t value) {
    if (mouse_ != nullptr) {
        value = mouse_->on_video_write(offset % size, value);
    }
    draw(offset, value);
}

// A write of the byte already there is no change: the pointer loop rewrites
// the same bars at every pass, and a front end need not look at a screen
// that did not change.
void VideoMemory::draw(std::uint32_t offset, std::uint8_t value) {
    std::uint8_t& byte = bytes_[offset % size];
    if (byte != value) {
        byte = value;
        ++changes_;
    }
}

}  // namespace zv::pc
