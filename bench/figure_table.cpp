#include "figure_table.h"

#include <algorithm>
#include <cstdio>

namespace zv::bench {

namespace {

std::string number(double value) {
    char text[32];
    if (value == static_cast<double>(static_cast<long long>(value))) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    const char* format = value >= 100 ? "%.0f" : value >= 10 ? "%.2f" : "%.3f";
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

}  // namespace

std::optional<double> median(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool meets_target(const Figure& figure) {
    if (!figure.measured || !figure.target) {
        return false;
    }
    return figure.strict ? *figure.measured < *figure.target : *figure.measured <= *figure.target;
}

std::string figure_table(const std::vector<Figure>& figures) {
    struct Line {
        std::string name, measured, target, verdict;
    };
    std::vector<Line> lines{{"figure", "measured", "target", "ok/over"}};
    for (const Figure& figure : figures) {
        const std::string target = figure.target ? std::string(figure.strict ? "< " : "<= ") +
                                                       number(*figure.target) + " " + figure.unit
                                                 : "-";
        const char* verdict = !figure.measured       ? "missing"
                              : !figure.target       ? "-"
                              : meets_target(figure) ? "ok"
                                                     : "over";
        lines.push_back({figure.name,
                         figure.measured ? number(*figure.measured) + " " + figure.unit : "n/a",
                         target, verdict});
    }
    std::size_t widths[3] = {0, 0, 0};
    for (const Line& line : lines) {
        widths[0] = std::max(widths[0], line.name.size());
        widths[1] = std::max(widths[1], line.measured.size());
        widths[2] = std::max(widths[2], line.target.size());
    }
    std::string table;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        table += padded(line.name, widths[0]) + "  " + padded(line.measured, widths[1]) + "  " +
                 padded(line.target, widths[2]) + "  " + line.verdict + "\n";
        if (i == 0) {
            table += std::string(widths[0] + widths[1] + widths[2] + 6 + 7, '-') + "\n";
        }
    }
    for (const Figure& figure : figures) {
        if (!figure.note.empty()) {
            table += "\n" + figure.name + ": " + figure.note;
        }
    }
    return table + "\n";
}

}  // namespace zv::bench
