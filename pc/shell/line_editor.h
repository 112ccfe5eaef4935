#pragma once
// Editing one typed line key by key, as the prompt does: characters are
// taken and echoed, Backspace takes back the last one, Esc starts the line
// afresh on the next row, Enter ends the line, Ctrl+C cancels it. Extended
// keys and other control characters are ignored. The caller shows each
// step's effect on the screen.

#include <cstddef>
#include <string>
#include <string_view>

namespace zv::pc {

class LineEditor {
  public:
    // Room for a DOS command line: 127 characters and the Enter.
    static constexpr std::size_t max_length = 127;

    struct Step {
        std::string echo;        // text to write at the cursor
        bool erase = false;      // blank out the character before the cursor
        bool done = false;       // Enter: the line is text()
        bool cancelled = false;  // Ctrl+C: the line is dropped
    };

    // A key as read_key gives it: one character, or NUL and a scan code.
    Step key(std::string_view key);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace zv::pc
