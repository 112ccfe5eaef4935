#include "pc/devices/video_memory.h"

namespace zv::pc {

VideoMemory::VideoMemory() {
    // Power-on screen: blanks in light grey on black.
    for (std::uint32_t offset = 0; offset < size; offset += 2) {
        bytes_[offset] = ' ';
        bytes_[offset + 1] = 0x07;
    }
}

}  // namespace zv::pc
