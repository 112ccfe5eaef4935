#include "pc/terminal/painter.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>

#include "pc/terminal/colours.h"
#include "pc/terminal/curses.h"
#include "pc/terminal/fold.h"
#include "pc/text/code_page_437.h"

namespace zv::pc {

namespace {

// A glyph of the code page table as one wide character.
wchar_t wide_glyph(std::uint8_t byte) {
    static const std::array<wchar_t, 256> glyphs = [] {
        std::array<wchar_t, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            std::string_view utf8 = cp437_glyph(static_cast<std::uint8_t>(i));
            auto lead = static_cast<std::uint8_t>(utf8[0]);
            std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
            char32_t code = length == 1 ? lead : lead & (0x7f >> length);
            for (std::size_t k = 1; k < length && k < utf8.size(); ++k) {
                code = (code << 6) | (static_cast<std::uint8_t>(utf8[k]) & 0x3f);
            }
            table[i] = static_cast<wchar_t>(code);
        }
        return table;
    }();
    return glyphs[byte];
}

bool same_cursor(const std::optional<CursorState>& shown, const CursorState& cursor) {
    return shown && shown->row == cursor.row && shown->column == cursor.column &&
           shown->visible == cursor.visible;
}

bool cursor_on_screen(const CursorState& cursor) {
    return cursor.visible && cursor.row >= 1 && cursor.row <= screen_rows && cursor.column >= 1 &&
           cursor.column <= screen_columns;
}

// The mark in the bottom right corner of a folded screen: an up-down arrow,
// black on light grey.
constexpr ScreenCell fold_mark{0x12, 0x70};

// The 24 rows a terminal one row short shows, the mark in their corner; the
// 25th row stays blank (it is never sent).
ScreenFrame folded_frame(const ScreenFrame& frame, int folded) {
    ScreenFrame shown;
    shown.fill(ScreenCell{});
    for (int row = 1; row <= folded_screen_rows; ++row) {
        const auto from = frame.begin() + (pc_row_at(row, folded) - 1) * screen_columns;
        std::copy(from, from + screen_columns, shown.begin() + (row - 1) * screen_columns);
    }
    shown[folded_screen_rows * screen_columns - 1] = fold_mark;
    return shown;
}

}  // namespace

std::vector<std::string> small_window_message(int columns, int rows) {
    std::string text = "Make the window at least 80x24 (now " + std::to_string(columns) + "x" +
                       std::to_string(rows) + ")";
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        std::string word = text.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
    return lines;
}

struct TerminalPainter::Looks {
    // The ncurses cell that shows a PC cell: its glyph in its colours.
    cchar_t cell_of(const ScreenCell& cell, TerminalPainter& painter);

    std::array<cchar_t, 256> cells{};  // a blank in each attribute's look
    std::bitset<256> made;
};

TerminalPainter::TerminalPainter() : looks_(std::make_unique<Looks>()) {
    if (has_colors() && start_color() == OK) {
        colours_ = COLORS;
        colours_in_pairs_ = COLORS >= 16 && COLOR_PAIRS >= 16 * 8 ? 16 : 8;
        if (colours_in_pairs_ == 8) {
            colours_ = 8;
        }
        pairs_ = COLOR_PAIRS;
        if (has_own_default_pair(colours_in_pairs_, pairs_)) {
            // Pair 0 only shows between updates, where ncurses puts the
            // attributes back to normal: the terminal's own colours are the
            // cheapest to go back to.
            use_default_colors();
        } else {
            assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        }
        // ncurses grows its table of pairs to the highest one defined: that
        // one first makes the table once.
        CellLook last_pair;
        last_pair.foreground = colours_in_pairs_ - 1;
        last_pair.background = 7;
        pair_for(last_pair);
        // Clearing and erasing fill with the PC's light grey on black.
        bkgd(COLOR_PAIR(pair_for(CellLook{})));
    }
}

TerminalPainter::~TerminalPainter() = default;

int TerminalPainter::pair_for(const CellLook& look) {
    const int pair = pair_of(look, colours_in_pairs_, pairs_);
    if (pair != 0 && !pairs_defined_[static_cast<std::size_t>(pair)]) {
        init_pair(static_cast<short>(pair), static_cast<short>(look.foreground),
                  static_cast<short>(look.background));
        pairs_defined_.set(static_cast<std::size_t>(pair));
    }
    return pair;
}

void TerminalPainter::redraw_all() {
    clear_next_ = true;
    message_size_.reset();
}

void TerminalPainter::draw(const ScreenFrame& frame, const CursorState& pc_cursor) {
    if (LINES < folded_screen_rows || COLS < screen_columns) {
        folded_ = 0;
        show_message(COLS, LINES);
        return;
    }
    folded_ = LINES < screen_rows ? folded_row(frame, pc_cursor) : 0;
    CursorState cursor = pc_cursor;
    if (folded_ != 0) {
        cursor.row = terminal_row_of(cursor.row, folded_);
        cursor.visible = cursor.visible && cursor.row != 0;
    }
    draw_shown(folded_ != 0 ? folded_frame(frame, folded_) : frame, cursor);
}

void TerminalPainter::draw_shown(const ScreenFrame& frame, const CursorState& cursor) {
    if (clear_next_ || message_size_) {
        clear();  // the next refresh repaints the whole terminal
        shadow_.forget();
        cursor_shown_.reset();
        clear_next_ = false;
        message_size_.reset();
    }
    std::vector<CellChange> changes = shadow_.changes(frame);
    std::erase_if(changes, [](const CellChange& change) { return change.row >= LINES; });
    if (changes.empty() && same_cursor(cursor_shown_, cursor)) {
        return;
    }
    // Side by side cells go in one call each, which leaves ncurses' cursor
    // where it was; the last cell is added like a character, leaving the
    // cursor after it, where a hidden cursor is sent.
    std::size_t first = 0;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const bool adjoins =
            changes[i].row == changes[i - 1].row && changes[i].column == changes[i - 1].column + 1;
        if (!adjoins || i + 1 == changes.size()) {
            put_run(changes, first, i);
            first = i;
        }
    }
    if (!changes.empty()) {
        put_cell(changes.back());
    }
    bool visible = cursor_on_screen(cursor);
    if (!cursor_shown_ || cursor_on_screen(*cursor_shown_) != visible) {
        curs_set(visible ? 1 : 0);
    }
    if (visible) {
        move(cursor.row - 1, cursor.column - 1);
    }
    cursor_shown_ = cursor;
    refresh();
}

void TerminalPainter::show_message(int columns, int rows) {
    if (message_size_ == std::pair(columns, rows)) {
        return;
    }
    std::vector<std::string> lines = small_window_message(columns, rows);
    erase();
    attrset(A_NORMAL);
    int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int left = std::max(0, (columns - static_cast<int>(lines[i].size())) / 2);
        mvaddnstr(top + static_cast<int>(i), left, lines[i].c_str(), columns - left);
    }
    curs_set(0);
    refresh();
    message_size_ = std::pair(columns, rows);
    cursor_shown_.reset();
}

cchar_t TerminalPainter::Looks::cell_of(const ScreenCell& cell, TerminalPainter& painter) {
    cchar_t& look_cell = cells[cell.attribute];
    if (!made[cell.attribute]) {
        CellLook look = look_of(cell.attribute, painter.colours_);
        attr_t attributes = A_NORMAL;
        if (look.bold) {
            attributes |= A_BOLD;
        }
        if (look.blink) {
            attributes |= A_BLINK;
        }
        if (look.reverse) {
            attributes |= A_REVERSE;
        }
        short pair = painter.colours_ > 0 ? static_cast<short>(painter.pair_for(look)) : 0;
        std::array<wchar_t, 2> text = {L' ', L'\0'};
        setcchar(&look_cell, text.data(), attributes, pair, nullptr);
        made.set(cell.attribute);
    }
    cchar_t glyph_cell = look_cell;
    glyph_cell.chars[0] = wide_glyph(cell.character);
    return glyph_cell;
}

void TerminalPainter::put_run(const std::vector<CellChange>& changes, std::size_t first,
                              std::size_t last) {
    std::array<cchar_t, screen_columns> cells;
    for (std::size_t i = first; i < last; ++i) {
        cells[i - first] = looks_->cell_of(changes[i].cell, *this);
    }
    mvadd_wchnstr(changes[first].row, changes[first].column, cells.data(),
                  static_cast<int>(last - first));
}

void TerminalPainter::put_cell(const CellChange& change) {
    const cchar_t cell = looks_->cell_of(change.cell, *this);
    // The bottom right cell reports an error (the cursor cannot move on) but
    // is drawn all the same.
    mvadd_wch(change.row, change.column, &cell);
}

}  // namespace zv::pc
