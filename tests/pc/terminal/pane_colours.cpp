#include "pane_colours.h"

#include <charconv>

namespace zv::test {

namespace {

struct Pen {
    int foreground = -1;
    int background = -1;
    bool blink = false;
};

std::vector<int> numbers(std::string_view parameters) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start <= parameters.size()) {
        std::size_t end = parameters.find(';', start);
        if (end == std::string_view::npos) {
            end = parameters.size();
        }
        int value = 0;
        std::from_chars(parameters.data() + start, parameters.data() + end, value);
        values.push_back(value);
        start = end + 1;
    }
    return values;
}

void apply(Pen& pen, std::string_view parameters) {
    std::vector<int> codes = numbers(parameters);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        int code = codes[i];
        if (code == 0) {
            pen = Pen{};
        } else if (code == 5) {
            pen.blink = true;
        } else if (code == 25) {
            pen.blink = false;
        } else if (code >= 30 && code <= 37) {
            pen.foreground = code - 30;
        } else if (code >= 90 && code <= 97) {
            pen.foreground = code - 90 + 8;
        } else if (code == 39) {
            pen.foreground = -1;
        } else if (code >= 40 && code <= 47) {
            pen.background = code - 40;
        } else if (code >= 100 && code <= 107) {
            pen.background = code - 100 + 8;
        } else if (code == 49) {
            pen.background = -1;
        } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
            (code == 38 ? pen.foreground : pen.background) = codes[i + 2];
            i += 2;
        }
    }
}

}  // namespace

std::vector<std::vector<PaneCell>> pane_cells(std::string_view captured) {
    std::vector<std::vector<PaneCell>> rows(1);
    Pen pen;
    std::size_t at = 0;
    while (at < captured.size()) {
        char byte = captured[at];
        if (byte == '\n') {
            rows.emplace_back();
            ++at;
        } else if (byte == '\x1b' && at + 1 < captured.size() && captured[at + 1] == '[') {
            std::size_t end = captured.find_first_of("mABCDEFGHJKSTfhlnsu", at + 2);
            if (end == std::string_view::npos) {
                break;
            }
            if (captured[end] == 'm') {
                apply(pen, captured.substr(at + 2, end - at - 2));
            }
            at = end + 1;
        } else if (byte == '\x1b') {
            // Another escape: a character set choice "ESC ( B", or two bytes.
            bool charset =
                at + 1 < captured.size() && (captured[at + 1] == '(' || captured[at + 1] == ')');
            at += charset ? 3 : 2;
        } else {
            auto lead = static_cast<unsigned char>(byte);
            std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
            rows.back().push_back({std::string(captured.substr(at, length)), pen.foreground,
                                   pen.background, pen.blink});
            at += length;
        }
    }
    if (rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

}  // namespace zv::test
