#include "pc/script/parse.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/text/code_page_437.h"
#include "pc/text/utf8.h"
#include "platform/text.h"

namespace zv::pc {

ScriptSyntaxError::ScriptSyntaxError(int line_number, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line_number) + ": " + message),
      line(line_number) {}

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view strip_trailing_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off the first word; the rest starts after the one blank that ends it.
std::string_view take_word(std::string_view& text) {
    text = skip_blanks(text);
    std::size_t end = 0;
    while (end < text.size() && !is_blank(text[end])) {
        ++end;
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end < text.size() ? end + 1 : end);
    return word;
}

template <class Number>
std::optional<Number> number(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) {
        return std::nullopt;
    }
    return value;
}

// UTF-8 text as the code page 437 keys that type it, one per character.
std::string typed_keys(std::string_view text, int line_number) {
    std::string keys;
    while (!text.empty()) {
        const std::string_view before = text;
        const std::optional<char32_t> character = take_utf8_character(text);
        if (!character) {
            throw ScriptSyntaxError(line_number, "type text is not UTF-8");
        }
        const std::optional<std::uint8_t> key = cp437_key(*character);
        if (!key) {
            const std::string_view taken = before.substr(0, before.size() - text.size());
            throw ScriptSyntaxError(line_number,
                                    "\"" + std::string(taken) + "\" has no code page 437 key");
        }
        keys += static_cast<char>(*key);
    }
    return keys;
}

// A file that cannot be written stops the machine with the reason.
ScriptEvent screen_capture(const std::function<void(Machine&, const std::filesystem::path&)>& write,
                           std::filesystem::path file) {
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::action;
    event.action = [write, file = std::move(file)](Machine& machine) {
        if (!write) {
            throw MachineHalt{"this run cannot write the screen to " + file.string()};
        }
        try {
            write(machine, file);
        } catch (const std::runtime_error& error) {
            throw MachineHalt{error.what()};
        }
    };
    return event;
}

ScriptEvent parse_line(std::string_view line, int line_number, const ScreenWriters& writers) {
    auto fail = [line_number](const std::string& message) -> ScriptSyntaxError {
        return ScriptSyntaxError(line_number, message);
    };
    std::string_view rest = line;
    const std::string command = to_upper(take_word(rest));
    ScriptEvent event;
    if (command == "TYPE") {
        if (rest.empty()) {
            throw fail("type needs the text to type");
        }
        event.kind = ScriptEvent::Kind::type;
        event.text = typed_keys(rest, line_number);
        return event;
    }
    rest = strip_trailing_blanks(skip_blanks(rest));
    if (command == "KEY") {
        if (auto key = key_event(rest)) {
            return *key;
        }
        throw fail("unknown key \"" + std::string(rest) + "\"");
    }
    if (command == "MOUSE" || command == "MOUSE-PIXEL") {
        const bool pixel = command == "MOUSE-PIXEL";
        const auto first = number<int>(take_word(rest));
        const auto second = number<int>(take_word(rest));
        if (!first || !second || !skip_blanks(rest).empty()) {
            throw fail(pixel ? "mouse-pixel needs an x and a y" : "mouse needs a row and a column");
        }
        event.kind = pixel ? ScriptEvent::Kind::mouse_pixel : ScriptEvent::Kind::mouse;
        (pixel ? event.x : event.row) = *first;
        (pixel ? event.y : event.column) = *second;
        return event;
    }
    if (command == "PRESS" || command == "RELEASE" || command == "CLICK") {
        const auto buttons = button_by_name(rest);
        if (!buttons) {
            throw fail("unknown button \"" + std::string(rest) + "\" (left, middle or right)");
        }
        event.kind = command == "PRESS"     ? ScriptEvent::Kind::press
                     : command == "RELEASE" ? ScriptEvent::Kind::release
                                            : ScriptEvent::Kind::click;
        event.buttons = *buttons;
        return event;
    }
    if (command == "WAIT") {
        // from_chars takes "nan" and "inf": a wait must be a real span.
        const auto seconds = number<double>(rest);
        if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > most_wait_seconds) {
            throw fail("wait needs a number of seconds from 0 to " +
                       std::to_string(most_wait_seconds) + ", not \"" +
                       std::string(rest.substr(0, 40)) + "\"");
        }
        event.kind = ScriptEvent::Kind::wait;
        event.seconds = *seconds;
        return event;
    }
    if (command == "SCREEN") {
        if (rest.empty()) {
            throw fail("screen needs a file name");
        }
        return screen_capture(writers.text, std::filesystem::path(std::string(rest)));
    }
    if (command == "SCREENSHOT") {
        if (rest.empty()) {
            throw fail("screenshot needs a file name");
        }
        return screen_capture(writers.picture, std::filesystem::path(std::string(rest)));
    }
    throw fail("unknown command \"" + std::string(line.substr(0, 40)) + "\"");
}

}  // namespace

ScriptLines::ScriptLines(std::string_view text, ScreenWriters writers)
    : rest_(text), writers_(std::move(writers)) {}

std::optional<ScriptEvent> ScriptLines::next() {
    while (!rest_.empty()) {
        const std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        ++line_number_;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string_view content = skip_blanks(line);
        if (!content.empty() && content.front() != '#') {
            return parse_line(content, line_number_, writers_);
        }
    }
    return std::nullopt;
}

std::vector<ScriptEvent> parse_script(std::string_view text, const ScreenWriters& writers) {
    std::vector<ScriptEvent> events;
    ScriptLines lines(text, writers);
    while (std::optional<ScriptEvent> event = lines.next()) {
        events.push_back(std::move(*event));
    }
    return events;
}

std::optional<ScriptEvent> key_event(std::string_view name) {
    ScriptEvent event;
    if (to_upper(name) == "PRTSC") {
        event.kind = ScriptEvent::Kind::action;
        event.action = [](Machine& machine) { machine.print_screen(); };
        return event;
    }
    event.kind = ScriptEvent::Kind::key;
    if (!key_by_name(name, event.keystroke)) {
        return std::nullopt;
    }
    return event;
}

std::optional<std::uint16_t> button_by_name(std::string_view name) {
    const std::string word = to_upper(name);
    if (word == "LEFT") {
        return 1;
    }
    if (word == "RIGHT") {
        return 2;
    }
    if (word == "MIDDLE") {
        return 4;
    }
    return std::nullopt;
}

}  // namespace zv::pc
