#include "expected.h"

#include <cctype>
#include <string_view>

namespace zv::e2e {

namespace {

constexpr int entry_cell = 0x1E;  // yellow on blue
constexpr int bar = 0x0E;         // yellow on black
constexpr int plain = 0x07;       // grey on black
constexpr int on_brown = 0x6F;    // white on brown

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

std::string cell(const std::string& entry) {
    return " " + entry + blanks(8 - static_cast<int>(entry.size()));
}

}  // namespace

int last_grid_row(const Menu& menu) {
    return 3 + static_cast<int>(menu.entries.size()) / 8;
}

ExpectedRows menu_rows(const Menu& menu) {
    ExpectedRows rows = {{1, title_bar(menu.name)}};
    const int last_row = last_grid_row(menu);
    for (int row = 3; row <= last_row; ++row) {
        std::string text;
        for (std::size_t i = static_cast<std::size_t>(row - 3) * 8;
             i < menu.entries.size() && i < static_cast<std::size_t>(row - 2) * 8; ++i) {
            text += cell(menu.entries[i]) + " ";
        }
        rows.push_back({row, text});
    }
    if (!menu.bar_label.empty()) {
        rows.push_back({2, blanks(26) + menu.bar_label});
        rows.push_back({last_row + 1, blanks(26) + menu.bar_label});
    }
    rows.push_back({last_row + 2, help_line});
    if (!menu.prompt.empty()) {
        rows.push_back({last_row + 5, menu.prompt});
    }
    return rows;
}

std::string title_bar(const std::string& name) {
    return "        ***  Zorvant  MAGIC  " + name + "  MENU  ***";
}

std::string run_label(const std::string& entry) {
    return "** Click - RUN " + cell(entry) + " **";
}

std::vector<Piece> title_colours(const std::string& name) {
    return {{"        ***  ", 0x60}, {"Zorvant", 0x6E},  {"  MAGIC  " + name + "  MENU  ", 0x6F},
            {"***         ", 0x60},  {blanks(26), 0x67}, {" ", plain}};
}

std::vector<Piece> grid_colours(const std::vector<std::string>& entries) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < 8; ++i) {
        pieces.push_back({i < entries.size() ? cell(entries[i]) : blanks(9), entry_cell});
        pieces.push_back({" ", plain});
    }
    return pieces;
}

std::vector<Piece> help_line_colours() {
    return {{help_line + blanks(53), on_brown}, {" ", plain}};
}

std::vector<Piece> bar_colours(const std::string& label) {
    return {{blanks(26), plain}, {label, bar}, {blanks(27), plain}};
}

ExpectedRows title_banner() {
    const std::string rule =
        "───────────────────────────────────────────────────────────────────────────";
    return {{1, "┌" + rule + "┐"},
            {2, "│        Zorvant ( 4.50) ......... " + blanks(33) + "        │"},
            {3, "└" + rule + "┘"},
            {4, "                   (FOR MSDOS 3.3 thru 6.2  color systems)"}};
}

ExpectedRows working_banner() {
    const std::string dashes(77, '-');
    return {
        {1, dashes}, {2, "                     Z O R V A N T   I S   W O R K I N G"}, {3, dashes}};
}

ExpectedRows operator+(ExpectedRows first, const ExpectedRows& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string batch_file(const std::vector<std::string>& lines, bool tool_batch) {
    const std::string stars(41, '*');
    std::string text = "@echo off\r\n: " + (tool_batch ? std::string(39, '*') : stars) +
                       "\r\n"
                       ": **  This Zorvant Magic Menu File was\r\n"
                       ": **  Created by version 4.50 on MM-DD-YYYY\r\n"
                       ": **  at HH:MM:SS\r\n"
                       ": " +
                       stars + "\r\nCLS\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

namespace {

// Whether the text at `at` has the shape of the pattern, where 9 stands
// for any digit.
bool has_shape(const std::string& text, std::size_t at, std::string_view pattern) {
    if (at + pattern.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[at + i];
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != pattern[i]) {
            return false;
        }
    }
    return true;
}

std::string masked_text(std::string text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (has_shape(text, at, "99-99-9999")) {
            text.replace(at, 10, "MM-DD-YYYY");
        } else if (has_shape(text, at, "99:99:99")) {
            text.replace(at, 8, "HH:MM:SS");
        }
    }
    return text;
}

}  // namespace

std::string masked(const std::optional<std::string>& bytes) {
    return bytes ? masked_text(*bytes) : "(missing)";
}

Screen masked(Screen screen) {
    for (std::string& row : screen.rows) {
        row = masked_text(row);
    }
    return screen;
}

}  // namespace zv::e2e
