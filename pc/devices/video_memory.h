#pragma once
// The colour text video memory at B800:0000: 80 x 25 cells of (character,
// attribute) on display page 0, and the rest of its 32 KiB window. It is the
// only screen store. Program writes pass the mouse driver, which keeps its
// pointer drawn over the cell it stands on.

#include <array>
#include <cstdint>

namespace zv::pc {

class MouseDriver;

class VideoMemory {
  public:
    static constexpr std::uint32_t base = 0xB8000;  // linear address of B800:0000
    static constexpr std::uint32_t size = 0x8000;
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    // The text pointer shows as its cell's attribute with these bits flipped.
    static constexpr std::uint8_t pointer_xor = 0x77;

    static bool holds(std::uint32_t linear) { return linear >= base && linear < base + size; }
    // Offset of a cell's character byte; row and column 1-based.
    static std::uint32_t cell_offset(int row, int column) {
        return static_cast<std::uint32_t>(((row - 1) * columns + (column - 1)) * 2);
    }

    VideoMemory();
    void attach_mouse(MouseDriver* mouse);

    // As the screen shows it, the pointer included.
    std::uint8_t read(std::uint32_t offset) const;
    // The byte as last written, without the pointer drawn over it.
    std::uint8_t read_own(std::uint32_t offset) const;
    // A program's write (console, direct or any other path).
    void write(std::uint32_t offset, std::uint8_t value);
    // The mouse driver's own drawing of its pointer.
    void draw(std::uint32_t offset, std::uint8_t value);

    std::uint8_t character(int row, int column) const { return read(cell_offset(row, column)); }
    std::uint8_t attribute(int row, int column) const { return read(cell_offset(row, column) + 1); }
    // Grows with every change; a front end redraws when it has moved.
    std::uint64_t changes() const { return changes_; }

  private:
    std::array<std::uint8_t, size> bytes_{};
    MouseDriver* mouse_ = nullptr;
    std::uint64_t changes_ = 0;
};

}  // namespace zv::pc
