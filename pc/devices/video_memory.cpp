#include "pc/devices/video_memory.h"

namespace zv::pc {

VideoMemory::VideoMemory() {
    // Power-on screen: blanks in light grey on black.
    for (std::uint32_t offset = 0; offset < size; offset += 2) {
        bytes_[offset] = ' ';
        bytes_[offset + 1] = 0x07;
    }
}

std::uint8_t VideoMemory::read(std::uint32_t offset) const {
    return bytes_[offset % size];
}

// A write of the byte already there is no change: the pointer loop rewrites
// the same bars at every pass, and a front end need not look at a screen
// that did not change.
void VideoMemory::write(std::uint32_t offset, std::uint8_t value) {
    std::uint8_t& byte = bytes_[offset % size];
    if (byte != value) {
        byte = value;
        ++changes_;
    }
}

}  // namespace zv::pc
