#include "pc/shell/sort.h"

#include <algorithm>

namespace zv::pc {

namespace {

unsigned char collation_key(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Compares from the sort column on; a line shorter than the column sorts
// as empty there.
bool sorts_before(std::string_view a, std::string_view b, std::size_t column) {
    std::size_t from = column - 1;
    a = a.size() > from ? a.substr(from) : std::string_view();
    b = b.size() > from ? b.substr(from) : std::string_view();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return collation_key(x) < collation_key(y);
    });
}

}  // namespace

std::vector<std::string> text_lines(std::string_view text) {
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines;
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
        lines.emplace_back(line);
        start = next;
    }
    return lines;
}

std::string sort_text(std::string_view input, SortOptions options) {
    std::vector<std::string> lines = text_lines(input);
    std::size_t column = std::max<std::size_t>(options.column, 1);
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return options.reverse ? sorts_before(b, a, column) : sorts_before(a, b, column);
    });
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace zv::pc
