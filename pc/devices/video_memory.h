#pragma once
// The colour text video memory at B800:0000: 80 x 25 cells of (character,
// attribute) on display page 0, and the rest of its 32 KiB window. It is the
// only screen store; the mouse driver draws its pointer into it as any
// program writes.

#include <array>
#include <cstdint>

namespace zv::pc {

class VideoMemory {
  public:
    static constexpr std::uint32_t base = 0xB8000;  // linear address of B800:0000
    static constexpr std::uint32_t size = 0x8000;
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    // The text pointer as the standard driver draws it over a cell: its
    // screen mask (77h) drops the blink and bright bits, its cursor mask
    // (77h) flips the colours; yellow on blue (1Eh) shows as 61h.
    static constexpr std::uint8_t pointer_attribute(std::uint8_t own) {
        return static_cast<std::uint8_t>((own & 0x77) ^ 0x77);
    }

    static bool holds(std::uint32_t linear) { return linear >= base && linear < base + size; }
    // Offset of a cell's character byte; row and column 1-based.
    static std::uint32_t cell_offset(int row, int column) {
        return static_cast<std::uint32_t>(((row - 1) * columns + (column - 1)) * 2);
    }

    VideoMemory();

    // As the screen shows it, the pointer included. Inline: the pointer
    // loop reads a row and rewrites its bars at every pass.
    std::uint8_t read(std::uint32_t offset) const { return bytes_[offset % size]; }
    // A write of the byte already there is no change: the pointer loop
    // rewrites the same bars at every pass, and a front end need not look at
    // a screen that did not change.
    void write(std::uint32_t offset, std::uint8_t value) {
        std::uint8_t& byte = bytes_[offset % size];
        if (byte != value) {
            byte = value;
            ++changes_;
        }
    }

    std::uint8_t character(int row, int column) const { return read(cell_offset(row, column)); }
    std::uint8_t attribute(int row, int column) const { return read(cell_offset(row, column) + 1); }
    // Grows with every change; a front end redraws when it has moved.
    std::uint64_t changes() const { return changes_; }

  private:
    std::array<std::uint8_t, size> bytes_{};
    std::uint64_t changes_ = 0;
};

}  // namespace zv::pc
