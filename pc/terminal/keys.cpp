#include "pc/terminal/keys.h"

#include <array>
#include <charconv>
#include <optional>

#include "pc/text/code_page_437.h"
#include "pc/text/utf8.h"

namespace zv::pc {

namespace {

constexpr char escape = '\x1b';

// One step of decoding: how many bytes it took and what they meant (nothing
// for a sequence that is understood and ignored). Zero length: the bytes so
// far start something unfinished.
struct Step {
    std::size_t length = 0;
    std::optional<TerminalInput> input;
};

TerminalInput key(std::string_view name) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::key;
    input.key = name;
    return input;
}

TerminalInput with_byte(TerminalInput::Kind kind, std::uint8_t byte) {
    TerminalInput input;
    input.kind = kind;
    input.byte = byte;
    return input;
}

TerminalInput mouse(const MouseReport& report) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::mouse;
    input.mouse = report;
    return input;
}

// "ESC [ n ~" of the VT220 editing and function keys.
std::optional<TerminalInput> tilde_key(int number) {
    struct Entry {
        int number;
        std::string_view name;
    };
    static constexpr std::array<Entry, 20> keys = {{
        {1, "Home"}, {2, "Ins"}, {3, "Del"}, {4, "End"},  {5, "PgUp"}, {6, "PgDn"}, {7, "Home"},
        {8, "End"},  {11, "F1"}, {12, "F2"}, {13, "F3"},  {14, "F4"},  {15, "F5"},  {17, "F6"},
        {18, "F7"},  {19, "F8"}, {20, "F9"}, {21, "F10"}, {23, "F11"}, {24, "F12"},
    }};
    for (const Entry& entry : keys) {
        if (entry.number == number) {
            return key(entry.name);
        }
    }
    return std::nullopt;
}

// The final letter of "ESC [ ... X" and "ESC O X" for the cursor keys and F1-F4.
std::optional<TerminalInput> letter_key(char final) {
    switch (final) {
        case 'A':
            return key("Up");
        case 'B':
            return key("Down");
        case 'C':
            return key("Right");
        case 'D':
            return key("Left");
        case 'H':
            return key("Home");
        case 'F':
            return key("End");
        case 'P':
            return key("F1");
        case 'Q':
            return key("F2");
        case 'R':
            return key("F3");
        case 'S':
            return key("F4");
        default:
            return std::nullopt;
    }
}

std::optional<TerminalInput> control_sequence(std::string_view parameters, char final) {
    if (!parameters.empty() && parameters.front() == '<') {
        auto report = parse_sgr_mouse(parameters.substr(1), final);
        return report ? std::optional(mouse(*report)) : std::nullopt;
    }
    if (final == '~') {
        int number = 0;
        std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
        if (number == 200 || number == 201) {
            return with_byte(
                number == 200 ? TerminalInput::Kind::paste_start : TerminalInput::Kind::paste_end,
                0);
        }
        return tilde_key(number);
    }
    return letter_key(final);
}

// "ESC [": parameters 30h-3Fh, intermediates 20h-2Fh, a final 40h-7Eh.
Step csi(std::string_view bytes) {
    if (bytes.size() < 3) {
        return {};
    }
    if (bytes[2] == '[') {  // the Linux console's F1-F5: "ESC [ [ A" to "E"
        if (bytes.size() < 4) {
            return {};
        }
        static constexpr std::array<std::string_view, 5> function_keys = {"F1", "F2", "F3", "F4",
                                                                          "F5"};
        if (bytes[3] >= 'A' && bytes[3] <= 'E') {
            return {4, key(function_keys[static_cast<std::size_t>(bytes[3] - 'A')])};
        }
        return {4, std::nullopt};
    }
    if (bytes[2] == 'M') {  // the old mouse form: three bytes follow
        if (bytes.size() < 6) {
            return {};
        }
        return {6, mouse(parse_x10_mouse(static_cast<std::uint8_t>(bytes[3]),
                                         static_cast<std::uint8_t>(bytes[4]),
                                         static_cast<std::uint8_t>(bytes[5])))};
    }
    std::size_t end = 2;
    while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3f) {
        ++end;
    }
    if (end == bytes.size()) {
        return {};
    }
    if (bytes[end] < 0x40 || bytes[end] > 0x7e) {
        return {end, std::nullopt};  // broken off: drop what came so far
    }
    return {end + 1, control_sequence(bytes.substr(2, end - 2), bytes[end])};
}

Step escape_sequence(std::string_view bytes) {
    if (bytes.size() < 2) {
        return {};
    }
    char next = bytes[1];
    if (next == '[') {
        return csi(bytes);
    }
    if (next == 'O') {  // SS3: F1-F4, and the cursor keys in application mode
        if (bytes.size() < 3) {
            return {};
        }
        if (bytes[2] == 'M') {
            return {3, key("Enter")};
        }
        return {3, letter_key(bytes[2])};
    }
    if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
        return {2, with_byte(TerminalInput::Kind::alt,
                             static_cast<std::uint8_t>(next | 0x20))};  // lower case
    }
    return {1, key("Esc")};
}

// A byte below 20h, or DEL; in a paste the host keys' are characters.
std::optional<TerminalInput> control_byte(std::uint8_t byte, bool pasting) {
    if (pasting && (byte == 0x10 || byte == 0x1d)) {
        return with_byte(TerminalInput::Kind::character, byte);
    }
    switch (byte) {
        case '\r':
        case '\n':
            return key("Enter");
        case '\t':
            return key("Tab");
        case '\b':
        case 0x7f:
            return key("Backspace");
        case 0x10:
            return with_byte(TerminalInput::Kind::print_screen, 0);  // Ctrl+P
        case 0x1d:
            return with_byte(TerminalInput::Kind::quit, 0);  // Ctrl+]
        case 0x1e:
            return with_byte(TerminalInput::Kind::suspend, 0);  // Ctrl+^
        default:
            break;
    }
    if (byte >= 1 && byte <= 26) {
        return with_byte(TerminalInput::Kind::control, static_cast<std::uint8_t>('a' + byte - 1));
    }
    return std::nullopt;
}

// A UTF-8 character, as the code page 437 byte that shows it.
Step utf8_character(std::string_view bytes) {
    auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    if (length == 1) {
        return {1, std::nullopt};  // a stray continuation byte
    }
    if (bytes.size() < length) {
        return {};
    }
    std::string_view glyph = bytes.substr(0, length);
    const std::optional<char32_t> character = take_utf8_character(glyph);
    const std::optional<std::uint8_t> byte = character ? cp437_key(*character) : std::nullopt;
    if (!byte) {
        return {length, std::nullopt};
    }
    return {length, with_byte(TerminalInput::Kind::character, *byte)};
}

Step next_step(std::string_view bytes, bool pasting) {
    auto byte = static_cast<std::uint8_t>(bytes[0]);
    if (bytes[0] == escape) {
        return escape_sequence(bytes);
    }
    if (byte >= 0x80) {
        return utf8_character(bytes);
    }
    if (byte < 0x20 || byte == 0x7f) {
        return {1, control_byte(byte, pasting)};
    }
    return {1, with_byte(TerminalInput::Kind::character, byte)};
}

}  // namespace

void TerminalDecoder::feed(std::string_view bytes, Clock::time_point now) {
    if (!bytes.empty()) {
        pending_ += bytes;
        last_byte_ = now;
    }
}

std::vector<TerminalInput> TerminalDecoder::take(Clock::time_point now) {
    std::vector<TerminalInput> inputs;
    std::size_t at = 0;
    while (at < pending_.size()) {
        std::string_view rest = std::string_view(pending_).substr(at);
        Step step = next_step(rest, pasting_);
        if (step.length == 0) {
            if (now - last_byte_ < escape_delay) {
                break;
            }
            // The rest of the sequence never came: a lone Esc, or a broken
            // character, and then what followed.
            step = rest[0] == escape ? Step{1, key("Esc")} : Step{1, std::nullopt};
        }
        if (step.input) {
            const TerminalInput::Kind kind = step.input->kind;
            if (kind == TerminalInput::Kind::paste_start ||
                kind == TerminalInput::Kind::paste_end) {
                pasting_ = kind == TerminalInput::Kind::paste_start;
            }
            inputs.push_back(*step.input);
        }
        at += step.length;
    }
    pending_.erase(0, at);
    return inputs;
}

}  // namespace zv::pc
