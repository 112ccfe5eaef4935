#include "pc/shell/sort.h"

#include <algorithm>

#include "platform/dos_collation.h"

namespace zv::pc {

namespace {

// The lines as views into the text.
std::vector<std::string_view> line_views(std::string_view text) {
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(start, next - start);
        if (!line.empty() && line.back() == '\n') {
            line.remove_suffix(1);
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = next;
    }
    return lines;
}

}  // namespace

std::vector<std::string> text_lines(std::string_view text) {
    const std::vector<std::string_view> views = line_views(text);
    return {views.begin(), views.end()};
}

// The lines are compared through one copy of the text with each byte turned
// into its collating weight: a comparison is then a plain byte comparison of
// two views (unsigned, as char_traits compares, the shorter first where one
// starts the other), with no string built per line.
std::string sort_text(std::string_view input, SortOptions options) {
    std::vector<std::string_view> lines = line_views(input);
    std::string folded(input.substr(0, input.find('\x1A')));
    for (char& c : folded) {
        c = static_cast<char>(collation_weight(static_cast<unsigned char>(c)));
    }
    const std::size_t from = std::max<std::size_t>(options.column, 1) - 1;
    // From the sort column on; a line shorter than the column sorts as
    // empty there.
    const auto key = [&](std::string_view line) {
        const std::string_view same = std::string_view(folded).substr(
            static_cast<std::size_t>(line.data() - input.data()), line.size());
        return same.size() > from ? same.substr(from) : std::string_view();
    };
    std::stable_sort(lines.begin(), lines.end(), [&](std::string_view a, std::string_view b) {
        return options.reverse ? key(b) < key(a) : key(a) < key(b);
    });
    std::string out;
    out.reserve(folded.size() + 2 * lines.size());
    for (const std::string_view line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace zv::pc
