#include "pc/host/mode_switches.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace zv::pc {

namespace {

constexpr std::string_view introducer = "\x1b[?";
// Longer than any switch a program sends: a start held this long goes on as
// it is.
constexpr std::size_t longest_switch = 64;

bool parameter_byte(char byte) {
    return (byte >= '0' && byte <= '9') || byte == ';';
}

}  // namespace

std::string ModeSwitches::split(std::string_view bytes, std::vector<ModeSwitch>& switches) {
    const std::string input = std::exchange(held_, std::string()) + std::string(bytes);
    std::string output;
    output.reserve(input.size());
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t start = input.find(introducer.front(), at);
        if (start == std::string::npos) {
            output.append(input, at);
            break;
        }
        output.append(input, at, start - at);
        // ESC [ ?, the modes (digits and semicolons), then h or l.
        std::size_t end = start;
        while (end < input.size() && end - start < introducer.size() &&
               input[end] == introducer[end - start]) {
            ++end;
        }
        if (end - start == introducer.size()) {
            while (end < input.size() && parameter_byte(input[end])) {
                ++end;
            }
        }
        if (end == input.size()) {
            if (end - start <= longest_switch) {
                held_ = input.substr(start);
            } else {
                output.append(input, start);
            }
            break;
        }
        const char final = input[end];
        if (end - start < introducer.size() || (final != 'h' && final != 'l')) {
            output += introducer.front();  // something else: it goes on as it is
            at = start + 1;
            continue;
        }
        std::string_view modes = std::string_view(input).substr(start + introducer.size(),
                                                                end - start - introducer.size());
        while (!modes.empty()) {
            const std::string_view mode = modes.substr(0, modes.find(';'));
            modes.remove_prefix(std::min(modes.size(), mode.size() + 1));
            if (mode.empty()) {
                continue;
            }
            output.append(introducer).append(mode) += final;
            int number = 0;
            const auto [rest, error] =
                std::from_chars(mode.data(), mode.data() + mode.size(), number);
            if (error == std::errc() && rest == mode.data() + mode.size()) {
                switches.push_back({number, final == 'h'});
            }
        }
        at = end + 1;
    }
    return output;
}

}  // namespace zv::pc
