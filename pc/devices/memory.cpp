/*
 * Builds words, strings and blocks out of the single-byte read and write. Because each byte takes
 * that route, an access that touches the video window, or runs across its edge, is still split
 * correctly between video memory and plain bytes.
 */
#include "pc/devices/memory.h"

namespace zv::pc {

Memory::Memory(VideoMemory& video)
    : video_(video), bytes_(static_cast<std::uint8_t*>(std::calloc(size, 1))) {
    if (!bytes_) {
        std::abort();  // no machine without its memory
    }
}

std::uint16_t Memory::read_word(FarAddress address) const {
    // Low byte first, as on the x86: bytes 0x34, 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(read(address) | (read(address.plus(1)) << 8));
}

void Memory::write_word(FarAddress address, std::uint16_t value) {
    write(address, static_cast<std::uint8_t>(value & 0xFF));
    write(address.plus(1), static_cast<std::uint8_t>(value >> 8));
}

std::string Memory::read_asciiz(FarAddress address, std::size_t max_length) const {
    std::string text;
    // Without a NUL in range the text simply ends at max_length, with no sign that it was cut.
    for (std::size_t i = 0; i < max_length; ++i) {
        const std::uint8_t byte = read(address.plus(static_cast<std::uint16_t>(i)));
        if (byte == 0) {
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

void Memory::write_bytes(FarAddress address, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        write(address.plus(static_cast<std::uint16_t>(i)), static_cast<std::uint8_t>(bytes[i]));
    }
}

void Memory::fill(FarAddress address, std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) {
        write(address.plus(static_cast<std::uint16_t>(i)), value);
    }
}

}  // namespace zv::pc
