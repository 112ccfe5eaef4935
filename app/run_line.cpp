#include "app/run_line.h"

#include <array>
#include <cstdio>
#include <optional>

#include "pc/devices/keyboard_layout.h"
#include "pc/text/code_page_437.h"
#include "pc/text/utf8.h"

namespace zv::app {

namespace {

// The ASCII names of the control characters 00h-1Fh.
constexpr std::array<const char*, 32> control_names = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

std::string refused_control(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    std::string name = character < control_names.size() ? control_names[character]
                       : character == 0x7F              ? "DEL"
                                                        : "";
    return "cannot type the control character " + (name.empty() ? "" : name + " ") + "(" + code +
           "); a Tab types Tab and a newline Enter";
}

pc::Keystroke named_key(std::string_view name) {
    pc::Keystroke key;
    pc::key_by_name(name, key);
    return key;
}

}  // namespace

RunLineKeys run_line_keys(std::string_view line) {
    RunLineKeys typed;
    const bool ends_in_newline = line.ends_with('\n');
    while (!line.empty()) {
        const std::string_view before = line;
        const std::optional<char32_t> character = pc::take_utf8_character(line);
        if (!character) {
            typed.error = "the line is not UTF-8";
            return typed;
        }
        if (*character == '\t' || *character == '\n') {
            typed.keys.push_back(named_key(*character == '\t' ? "Tab" : "Enter"));
            continue;
        }
        if (*character < 0x20 || (*character >= 0x7F && *character < 0xA0)) {
            typed.error = refused_control(*character);
            return typed;
        }
        const std::optional<std::uint8_t> key = pc::cp437_key(*character);
        if (!key) {
            typed.error = "\"" + std::string(before.substr(0, before.size() - line.size())) +
                          "\" has no code page 437 key";
            return typed;
        }
        typed.keys.push_back(pc::keystroke_for_character(*key));
    }
    if (!ends_in_newline) {
        typed.keys.push_back(named_key("Enter"));
    }
    return typed;
}

}  // namespace zv::app
