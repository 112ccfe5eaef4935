// The entry list: the listing's entry lines put in SORT's order, the reading
// loop over them, which places each entry in the grid, and finish_list,
// which closes the list and goes on to the selection.

#include <algorithm>

#include "common/dos_queries.h"
#include "common/file_exists.h"
#include "platform/dos_collation.h"
#include "zor/menu_grid.h"
#include "zor/menu_screen.h"
#include "zor/menu_state.h"

namespace zv::zor {
namespace {

// A DIR line names an entry when its first 12 characters end with "BAT".
bool is_entry_line(std::string_view line) {
    const std::string_view head = line.substr(0, 12);
    return head.size() >= 3 && head.substr(head.size() - 3) == "BAT";
}

// A blank and the line's first 8 characters, filled out to the cell width.
std::string entry_cell(std::string_view line) {
    std::string cell = " " + std::string(line.substr(0, 8));
    cell.resize(cell_width, ' ');
    return cell;
}

// Reads the rest of the listing file. Not every DOS's listing comes sorted
// (a shell that drops the pipe lists in its own directory order), so the
// entry lines are put in SORT's order here, each after those it does not
// collate before, and only the first grid_cells are kept: the grid shows no
// more, and the data segment need hold no more.
void collect_entry_lines(MenuState& state) {
    Platform& pc = *state.pc;
    std::vector<std::string>& lines = state.entry_lines;
    while (!pc.at_end(state.listing)) {
        std::string line = pc.read_line(state.listing);
        if (!is_entry_line(line)) {
            continue;
        }
        const auto place = std::upper_bound(lines.begin(), lines.end(), line, collates_before);
        if (place == lines.end() && lines.size() == grid_cells) {
            continue;
        }
        const auto index = place - lines.begin();
        if (lines.size() == grid_cells) {
            lines.pop_back();
        }
        lines.insert(lines.begin() + index, std::move(line));
    }
}

}  // namespace

void read_listing(MenuState& state) {
    Platform& pc = *state.pc;
    state.entry_lines.reserve(grid_cells);
    collect_entry_lines(state);
    if (!state.entry_lines.empty() || !file_exists(pc, state.menu_directory + "\\*.BAT")) {
        return;
    }
    // Entries there and none listed: the pipe could not run (a shell without
    // SORT, or SORT not on the PATH) and the file holds the shell's message.
    // DIR alone lists them.
    pc.set_location(step::plain_listing);
    pc.close(state.listing);
    pc.run_command(listing_command(state.menu_directory, false));
    state.listing = pc.open_input(listing_file);
    collect_entry_lines(state);
}

bool place_entries(MenuState& state) {
    for (const std::string& line : state.entry_lines) {
        state.last_row = state.list_row;
        draw_cell(state, entry_cell(line));
        const CellPlace next = cell_place(state.cells_drawn);
        state.list_row = next.row;
        state.list_column = next.column;
        if (state.list_row > state.row_limit + 2) {
            state.last_row = state.list_row - 1;
            return true;
        }
        state.last_row = state.list_row;
    }
    return false;
}

void reading_loop(MenuState& state) {
    if (!place_entries(state)) {
        fill_row_with_blanks(state);
    }
}

void finish_list(MenuState& state) {
    Platform& pc = *state.pc;
    pc.set_location(step::finish_list);
    pc.close_all();
    if (state.left_menu_directory) {
        // The saver did not start: DOS is to find the typed names, and the
        // prompt is to come, in the menu directory again.
        state.left_menu_directory = false;
        select_drive(pc, install_drive_number);
        pc.change_directory(state.menu_directory);
    }
    if (state.cleaning_up) {
        // The clean-up command itself failed: go on without it this time.
        state.cleaning_up = false;
    } else {
        state.cleaning_up = true;
        pc.run_command(listing_clean_up);
        state.cleaning_up = false;
    }
    // With no entry placed (an empty directory, or a list cut short before
    // its first entry) the grid is its first row alone, so the lower bar and
    // the pointer's limit come on the row below it, not over the title.
    if (state.last_row < grid_first_row) {
        state.last_row = grid_first_row;
    }
    pc.set_colour(15, 6);
    if (state.list_row > grid_last_row) {
        draw_full_grid_warning(state);
    } else {
        draw_help_line(state);
    }
    select_and_launch(state);
}

}  // namespace zv::zor
