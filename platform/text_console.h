#pragma once
// The console model that both PCs share: a cursor (rows 1-25, columns 1-80),
// a current colour pair, and printing as the DOS console does it. Printing
// writes at the cursor and moves it on; past column 80 the cursor wraps to
// column 1 of the next row at once; moving below row 25 scrolls the screen up
// one row, the new bottom row blank in the current colours. CR goes to
// column 1, LF to the next row, BS one column left, TAB to the next tab stop.
// Each PC says how a cell is written, the screen scrolled and blanked.

#include <cstdint>
#include <string_view>

namespace zv {

class TextConsole {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    // Foreground 0-31 (16 and up blink), background 0-7; higher bits ignored.
    void set_colour(int foreground, int background);
    std::uint8_t attribute() const;
    // Limited to the screen.
    void move_cursor(int row, int column);
    int row() const { return row_; }
    int column() const { return column_; }

    void print(std::string_view text);
    void print_line(std::string_view text);
    // Blanks in the current colours everywhere; the cursor to row 1, column 1.
    void clear();

  protected:
    ~TextConsole() = default;

    virtual void write_cell(int row, int column, std::uint8_t character,
                            std::uint8_t attribute) = 0;
    // Every row one up, the bottom row blank in attribute.
    virtual void scroll_up(std::uint8_t attribute) = 0;
    // Every cell blank in attribute.
    virtual void blank_screen(std::uint8_t attribute) = 0;

  private:
    void put(std::uint8_t byte);
    void put_cell(std::uint8_t character);
    void line_feed();

    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
};

}  // namespace zv
