#pragma once
// The 1 MiB address space of the emulated PC. Plain bytes everywhere but the
// colour video window at B800:0000, which belongs to video memory, so that
// every write into the screen, from whatever path, passes the mouse driver.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "pc/devices/video_memory.h"
#include "platform/far_address.h"

namespace zv::pc {

class Memory {
  public:
    static constexpr std::uint32_t size = 0x100000;

    explicit Memory(VideoMemory& video);

    // Inline: every byte a program pokes into the screen passes here.
    std::uint8_t read(FarAddress address) const {
        const std::uint32_t linear = address.linear();
        return VideoMemory::holds(linear) ? video_.read(linear - VideoMemory::base)
                                          : bytes_[linear];
    }
    void write(FarAddress address, std::uint8_t value) {
        const std::uint32_t linear = address.linear();
        if (VideoMemory::holds(linear)) {
            video_.write(linear - VideoMemory::base, value);
        } else {
            bytes_[linear] = value;
        }
    }
    std::uint16_t read_word(FarAddress address) const;
    void write_word(FarAddress address, std::uint16_t value);
    // Bytes up to the first NUL, at most max_length of them.
    std::string read_asciiz(FarAddress address, std::size_t max_length) const;
    void write_bytes(FarAddress address, std::string_view bytes);
    void fill(FarAddress address, std::size_t count, std::uint8_t value);

  private:
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    VideoMemory& video_;
    // From calloc: a block this large comes as fresh zero pages, so the
    // pages a session never touches are never written or even mapped in.
    std::unique_ptr<std::uint8_t[], FreeBytes> bytes_;
};

}  // namespace zv::pc
