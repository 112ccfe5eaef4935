#include "zor/menu_screen.h"

#include "common/write_direct.h"
#include "platform/text.h"
#include "zor/menu_grid.h"

namespace zv::zor {
namespace {

struct Piece {
    std::string_view text;
    int foreground;
    int background;
};

// A row of pieces at the cursor, each in its own colours; the line ended.
template <std::size_t count>
void print_row(Platform& pc, const Piece (&pieces)[count]) {
    for (const Piece& piece : pieces) {
        pc.set_colour(piece.foreground, piece.background);
        pc.print(piece.text);
    }
    pc.print_line("");
}

constexpr int brown = 6;
constexpr std::string_view blank_cell = "         ";
constexpr std::string_view help_line =
    " Type ZORVANT to get help                                                      ";
static_assert(help_line.size() == 79);

}  // namespace

void draw_title_bar(MenuState& state) {
    Platform& pc = *state.pc;
    pc.clear_screen();
    pc.move_cursor(1, 1);
    pc.show_cursor(false);
    const std::string name = trim_blanks(state.menu_name);
    const Piece title[] = {
        {"        ***  ", 0, brown},
        {"Zorvant", 14, brown},
        {"  MAGIC  ", 15, brown},
        {name, 15, brown},
        {"  MENU  ", 15, brown},
        {"***         ", 0, brown},
        {"                          ", 7, brown},
    };
    print_row(pc, title);
}

void draw_cell(MenuState& state, std::string_view cell) {
    Platform& pc = *state.pc;
    const CellPlace place = cell_place(state.cells_drawn);
    pc.move_cursor(place.row, place.column);
    pc.set_colour(14, 1);
    pc.print_line(cell);
    ++state.cells_drawn;
}

void fill_row_with_blanks(MenuState& state) {
    do {
        draw_cell(state, blank_cell);
    } while (state.cells_drawn % cells_per_row != 0);
    state.list_column = 1;
}

void play_chirp(MenuState& state) {
    if (state.sound_setting == "NO SOUND") {
        return;
    }
    for (int hertz : {400, 800, 1200, 1600}) {
        state.pc->tone(hertz, 1);
    }
}

void draw_help_line(MenuState& state) {
    Platform& pc = *state.pc;
    pc.move_cursor(state.list_row + 2, 1);
    play_chirp(state);
    pc.print_line(help_line);
    pc.move_cursor(pc.cursor_row() + 2, 1);
    pc.show_cursor(false);
    pc.set_colour(7, 0);
}

void draw_full_grid_warning(MenuState& state) {
    Platform& pc = *state.pc;
    pc.move_cursor(state.list_row + 1, state.list_column);
    const std::string count = "( " + decimal(state.row_limit * cells_per_row) + " )";
    const Piece warning[] = {
        {" WARNING", 16, brown},
        {"  --  This is the max. ", 15, brown},
        {count, 15, brown},
        {" number of files that can be on a screen ", 15, brown},
    };
    play_chirp(state);
    print_row(pc, warning);
    pc.set_colour(7, 0);
    pc.move_cursor(pc.cursor_row() + 2, 1);
    pc.show_cursor(false);
}

std::string bar_label(std::string_view chosen_cell) {
    if (chosen_cell.empty()) {
        return std::string(exit_label);
    }
    const std::string name = trim_blanks(chosen_cell);
    if (name == "GO") {
        return "**    GO TO MAIN MENU    **";
    }
    if (name == "GAMES") {
        return "**    GO TO GAME MENU    **";
    }
    return "** Click - RUN " + std::string(chosen_cell) + " **";
}

void draw_bars(MenuState& state, std::string_view text) {
    write_direct(*state.pc, text, upper_bar_row, bar_column, bar_attribute);
    write_direct(*state.pc, text, state.last_row + 1, bar_column, bar_attribute);
}

}  // namespace zv::zor
