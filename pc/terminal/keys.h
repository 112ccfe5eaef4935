#pragma once
// Bytes from the terminal in raw mode, decoded into what the user did: a
// character, a named PC key, Ctrl or Alt with a letter, a mouse report, or
// one of the three host keys.
//
// Host keys (a terminal has no PRINT SCREEN key, and the machine owns every
// other key, Ctrl+C and Ctrl+Z included):
//   Ctrl+P  PRINT SCREEN: the screen's text is appended to the printer file
//   Ctrl+]  quits the machine at once
//   Ctrl+^  suspends zorpc, as Ctrl+Z suspends a program of the shell's (a
//           control character that no DOS program asks for)
//
// Escape sequences understood: the xterm, VT220, rxvt and Linux console
// forms of the cursor, editing and function keys (modifiers are dropped),
// mouse reports and the marks around a bracketed paste, inside which the
// host keys are the paste's data (their characters). A lone ESC is the Esc
// key once escape_delay has passed without the rest of a sequence.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/terminal/mouse.h"

namespace zv::pc {

// The host keys and the window's size in one line, for the first start.
inline constexpr std::string_view terminal_host_keys_help =
    "In a window of 80x24 or more: Ctrl+] quits, Ctrl+P is PrtSc, Ctrl+^ suspends.";

struct TerminalInput {
    enum class Kind {
        character,     // byte: the code page 437 character typed
        key,           // key: a name as key_by_name takes it ("Enter", "F5", "Up")
        control,       // byte: the letter held with Ctrl ('a' for Ctrl+A)
        alt,           // byte: the letter held with Alt
        mouse,         // mouse
        print_screen,  // the host key for PRINT SCREEN
        suspend,       // the host key that suspends zorpc
        quit,          // the host key that quits the machine
        paste_start,   // a bracketed paste begins
        paste_end,     // and ends
    };
    Kind kind = Kind::character;
    std::uint8_t byte = 0;
    std::string_view key;
    MouseReport mouse;
    bool operator==(const TerminalInput&) const = default;
};

class TerminalDecoder {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds escape_delay{40};

    void feed(std::string_view bytes, Clock::time_point now);
    // What the bytes fed so far say; an unfinished sequence stays until more
    // bytes come or escape_delay has passed since the last one.
    std::vector<TerminalInput> take(Clock::time_point now);
    bool waiting() const { return !pending_.empty(); }

  private:
    std::string pending_;
    Clock::time_point last_byte_{};
    bool pasting_ = false;
};

}  // namespace zv::pc
