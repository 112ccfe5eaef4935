#pragma once
// What the terminal last showed of video memory, and which cells a new
// frame changes: only those are sent.

#include <array>
#include <cstdint>
#include <vector>

namespace zv::pc {

struct ScreenCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    bool operator==(const ScreenCell&) const = default;
};

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;

// The 25 rows of 80 cells, row by row.
using ScreenFrame = std::array<ScreenCell, screen_rows * screen_columns>;

struct CellChange {
    int row = 0;  // 0-based
    int column = 0;
    ScreenCell cell;
    bool operator==(const CellChange&) const = default;
};

class ScreenShadow {
  public:
    // The cells of frame that differ from what was last shown (all of them
    // after forget()); frame is then taken as shown.
    std::vector<CellChange> changes(const ScreenFrame& frame);
    // The terminal lost what it showed (cleared, resized, lent out).
    void forget() { known_ = false; }

  private:
    ScreenFrame shown_{};
    bool known_ = false;
};

}  // namespace zv::pc
