#pragma once
// The console model (platform/text_console.h) on the emulated PC's video
// memory, with the cursor's visibility that the front ends show.

#include <cstdint>

#include "platform/text_console.h"

namespace zv::pc {

class VideoMemory;

class Console final : public TextConsole {
  public:
    explicit Console(VideoMemory& video);

    void show_cursor(bool visible) { visible_ = visible; }
    bool cursor_visible() const { return visible_; }

  private:
    void write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) override;
    void scroll_up(std::uint8_t attribute) override;
    void blank_screen(std::uint8_t attribute) override;

    VideoMemory& video_;
    bool visible_ = true;
};

}  // namespace zv::pc
