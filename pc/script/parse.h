#pragma once
// The text form of a script (zorpc --script), one event a line:
//
//   type TEXT          the rest of the line, blanks kept, one key per character
//                      (UTF-8, each character its code page 437 key)
//   key NAME           see key_by_name; PrtSc prints the screen
//   mouse ROW COL      move the pointer to that cell (1-based)
//   mouse-pixel X Y    move the pointer to that pixel (0-639, 0-199), as a
//                      driver that reports positions inside a cell has it
//   press BUTTON       left, middle or right
//   release BUTTON
//   click BUTTON       press, hold a tenth of a second, release
//   wait SECONDS       let the programs run that long on the machine's clock
//                      (0 to most_wait_seconds)
//   screen FILE        write the screen's text rows to a host file now
//   screenshot FILE    write a picture of the screen (PNG, or HTML for *.html) now
//   # comment          (and blank lines) ignored
//
// Command words are taken in any case; a line that is none of these is an
// error naming its line number.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pc/script/player.h"

namespace zv::pc {

inline constexpr int most_wait_seconds = 86400;

struct ScriptSyntaxError : std::runtime_error {
    ScriptSyntaxError(int line_number, const std::string& message);
    int line;
};

// What the screen and screenshot lines write the screen with, each given the
// machine and the host file. A line whose writer is missing stops the run
// with a message when it comes.
struct ScreenWriters {
    std::function<void(Machine&, const std::filesystem::path&)> text;
    std::function<void(Machine&, const std::filesystem::path&)> picture;
};

// The events of a script's text, each parsed when it is taken, so that a
// long script never sits in memory as events. The text is viewed, not
// copied: it must outlive the lines.
class ScriptLines {
  public:
    explicit ScriptLines(std::string_view text, ScreenWriters writers = {});
    // The next event; nothing at the end. Throws ScriptSyntaxError for a
    // line that is none.
    std::optional<ScriptEvent> next();

  private:
    std::string_view rest_;
    ScreenWriters writers_;
    int line_number_ = 0;
};

// Every event of a script at once (a short one: tests, the fuzzer).
std::vector<ScriptEvent> parse_script(std::string_view text, const ScreenWriters& writers = {});

// The event for a key name: a keystroke, or for "PrtSc" the print-screen
// service (the program sees no key). Nothing for an unknown name.
std::optional<ScriptEvent> key_event(std::string_view name);
// 1 left, 2 right, 4 middle; nothing for another name.
std::optional<std::uint16_t> button_by_name(std::string_view name);

}  // namespace zv::pc
