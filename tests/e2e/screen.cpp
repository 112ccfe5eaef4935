#include "screen.h"

#include <stdexcept>

namespace zv::e2e {

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Piece& piece) {
    static const char* digits = "0123456789ABCDEF";
    return out << "{\"" << piece.text << "\", " << digits[(piece.attribute >> 4) & 15]
               << digits[piece.attribute & 15] << "h}";
}

std::vector<std::string> cells_of(std::string_view utf8) {
    std::vector<std::string> cells;
    for (const char byte : utf8) {
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80 && !cells.empty()) {
            cells.back() += byte;
        } else {
            cells.emplace_back(1, byte);
        }
    }
    return cells;
}

std::string padded_row(std::string_view utf8) {
    std::string row(utf8);
    const std::size_t cells = cells_of(utf8).size();
    if (cells < 80) {
        row.append(80 - cells, ' ');
    }
    return row;
}

const std::string& Screen::row(int number) const {
    return rows.at(static_cast<std::size_t>(number - 1));
}

int Screen::attribute(int row, int column) const {
    const std::string& line = attributes.at(static_cast<std::size_t>(row - 1));
    return std::stoi(line.substr(static_cast<std::size_t>(column - 1) * 2, 2), nullptr, 16);
}

std::vector<Piece> Screen::pieces(int row_number) const {
    const std::vector<std::string> cells = cells_of(row(row_number));
    std::vector<Piece> pieces;
    for (int column = 1; column <= static_cast<int>(cells.size()); ++column) {
        const int colour = attribute(row_number, column);
        if (pieces.empty() || pieces.back().attribute != colour) {
            pieces.push_back({"", colour});
        }
        pieces.back().text += cells[static_cast<std::size_t>(column - 1)];
    }
    return pieces;
}

std::string Screen::text() const {
    std::string all;
    for (const std::string& line : rows) {
        all += line + "\n";
    }
    return all;
}

Screen read_screen_files(const std::string& text, const std::string& attributes) {
    Screen screen{lines_of(text), lines_of(attributes)};
    if (screen.rows.size() != 25) {
        throw std::runtime_error("a screen file of " + std::to_string(screen.rows.size()) +
                                 " rows");
    }
    return screen;
}

namespace {

const std::string fold_mark = "↕";

// A terminal's text shows no colours: a blank row is taken for blanks on
// black (the screens expected here have no blank row in colour).
bool blank(const std::string& row) {
    return row.find_first_not_of(' ') == std::string::npos;
}

// The PC row a terminal of 24 rows leaves out of these 25 rows, with the
// cursor on cursor_row (0: none).
int folded_row(const std::vector<std::string>& rows, int cursor_row) {
    for (int row = 25; row >= 1; --row) {
        if (row != cursor_row && blank(rows[static_cast<std::size_t>(row - 1)])) {
            return row;
        }
    }
    return cursor_row == 25 ? 1 : 25;
}

// The 24 rows a terminal shows of these 25 with a row folded away, the mark
// in the last cell.
std::vector<std::string> folded(std::vector<std::string> rows, int folded_row) {
    rows.erase(rows.begin() + folded_row - 1);
    std::vector<std::string> last = cells_of(rows.back());
    last.back() = fold_mark;
    rows.back().clear();
    for (const std::string& cell : last) {
        rows.back() += cell;
    }
    return rows;
}

::testing::AssertionResult shows_folded(const Screen& screen,
                                        const std::vector<std::string>& wanted) {
    // Which row is folded depends on the cursor's PC row, which depends on
    // the fold: the one fold that agrees with both.
    int fold = 25;
    for (int candidate = 1; candidate <= 25; ++candidate) {
        const int cursor = screen.terminal_cursor_row;
        const int cursor_row = cursor == 0 ? 0 : cursor >= candidate ? cursor + 1 : cursor;
        if (folded_row(wanted, cursor_row) == candidate) {
            fold = candidate;
            if (folded(wanted, candidate) == screen.rows) {
                return ::testing::AssertionSuccess();
            }
        }
    }
    const std::vector<std::string> rows = folded(wanted, fold);
    std::string differences;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (screen.rows[row] != rows[row]) {
            differences += "\n  row " + std::to_string(row + 1) + " shows    |" + screen.rows[row] +
                           "|" + "\n         expected |" + rows[row] + "|";
        }
    }
    return ::testing::AssertionFailure() << "the 24 rows differ from the screen with row " << fold
                                         << " folded away:" << differences << "\nwhole screen:\n"
                                         << screen.text();
}

}  // namespace

::testing::AssertionResult shows(const Screen& screen, const ExpectedRows& expected) {
    std::vector<std::string> wanted(25, std::string(80, ' '));
    for (const ExpectedRow& row : expected) {
        wanted.at(static_cast<std::size_t>(row.row - 1)) = padded_row(row.text);
    }
    if (screen.rows.size() == 24) {
        return shows_folded(screen, wanted);
    }
    std::string differences;
    for (std::size_t row = 0; row < 25; ++row) {
        const std::string shown = row < screen.rows.size() ? screen.rows[row] : "";
        if (shown != wanted[row]) {
            differences += "\n  row " + std::to_string(row + 1) + " shows    |" + shown + "|" +
                           "\n         expected |" + wanted[row] + "|";
        }
    }
    if (differences.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the screen differs:" << differences << "\nwhole screen:\n"
           << screen.text();
}

}  // namespace zv::e2e
