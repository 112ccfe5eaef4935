#pragma once
// The console model on video memory: a cursor (rows 1-25, columns 1-80), a
// current colour pair, and printing as the DOS console does it. Printing
// writes at the cursor and moves it on; past column 80 the cursor wraps to
// column 1 of the next row at once; moving below row 25 scrolls the screen up
// one row, the new bottom row blank in the current colours. CR goes to
// column 1, LF to the next row, BS one column left, TAB to the next tab stop.

#include <cstdint>
#include <string_view>

namespace zv::pc {

class VideoMemory;

class Console {
  public:
    explicit Console(VideoMemory& video);

    // Foreground 0-31 (16 and up blink), background 0-7; higher bits ignored.
    void set_colour(int foreground, int background);
    std::uint8_t attribute() const;
    // Limited to the screen.
    void move_cursor(int row, int column);
    void show_cursor(bool visible) { visible_ = visible; }
    int row() const { return row_; }
    int column() const { return column_; }
    bool cursor_visible() const { return visible_; }

    void print(std::string_view text);
    void print_line(std::string_view text);
    // Blanks in the current colours everywhere; the cursor to row 1, column 1.
    void clear();

  private:
    void put(std::uint8_t byte);
    void write_cell(std::uint8_t character);
    void line_feed();
    void scroll_up();

    VideoMemory& video_;
    int row_ = 1;
    int column_ = 1;
    bool visible_ = true;
    int foreground_ = 7;
    int background_ = 0;
};

}  // namespace zv::pc
