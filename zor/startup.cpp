// The menu program's start-up: checks, the choice of the menu, the listing
// through the command interpreter, the configuration, then the entry list.

#include "common/command_line.h"
#include "common/dos_queries.h"
#include "platform/text.h"
#include "zor/menu_screen.h"
#include "zor/menu_state.h"
#include "zor/zor_main.h"

namespace zv::zor {
namespace {

void on_start_up_failure(void* context) {
    show_error_box(*static_cast<MenuState*>(context));
}

void on_list_failure(void* context) {
    finish_list(*static_cast<MenuState*>(context));
}

// The list ends where the listing failed, with the entries read so far
// placed; a later failure goes to finish_list alone.
void on_listing_failure(void* context) {
    MenuState& state = *static_cast<MenuState*>(context);
    state.pc->arm_trap(&on_list_failure, &state);
    state.pc->set_location(step::reading_loop);
    place_entries(state);
    finish_list(state);
}

bool present(Platform& pc, std::string_view path) {
    return file_size(pc, path) != 0;
}

// The trap's handler runs after the frames of the failing step are gone, so
// the values of the run live outside them; each run starts them afresh.
MenuState& fresh_menu_state(Platform& pc) {
    static MenuState state;
    state = MenuState{};
    state.pc = &pc;
    return state;
}

void choose_menu(MenuState& state) {
    const std::string word = trim_blanks(to_upper(state.words[0]));
    if (word.size() > 8) {
        show_error_box(state);
    }
    state.pc->set_location(step::menu_choice);
    if (word == game_menu_word || state.start_directory == game_directory) {
        state.menu_name = "GAME";
        state.menu_directory = game_directory;
    } else {
        state.menu_directory = install_directory;
    }
}

}  // namespace

void zor_main(Platform& pc) {
    MenuState& state = fresh_menu_state(pc);

    pc.set_location(step::clear_screen);
    pc.clear_screen();
    pc.set_width_80();
    pc.move_cursor(1, 1);
    pc.show_cursor(false);

    pc.set_location(step::mouse_reset);
    const int buttons = mouse_reset(pc, state.mouse);
    state.mouse_found = buttons >= 1 && buttons <= 3 ? 1 : 0;

    pc.arm_trap(&on_start_up_failure, &state);

    pc.set_location(step::presence_tests);
    if (!present(pc, go_batch_path) || !present(pc, tool_batch_path)) {
        show_error_box(state);
    }

    pc.set_location(step::command_words);
    const CommandTail tail = read_command_tail(pc);
    state.start_directory = trim_blanks(tail.start_directory);
    state.command_tail = trim_blanks(tail.command_tail);
    state.words = split_command_words(state.command_tail);

    pc.set_location(step::word_length);
    choose_menu(state);

    pc.set_location(step::menu_directory);
    select_drive(pc, install_drive_number);
    pc.change_directory(state.menu_directory);

    pc.set_location(step::listing_command);
    pc.run_command(listing_command(state.menu_directory, true));

    pc.set_location(step::configuration);
    read_menu_configuration(state);

    pc.set_location(step::open_listing);
    state.listing = pc.open_input(listing_file);
    state.list_row = grid_first_row;
    state.list_column = 1;
    state.row_limit = 18;

    pc.set_location(step::title_bar);
    draw_title_bar(state);

    pc.arm_trap(&on_listing_failure, &state);
    pc.set_location(step::read_listing);
    read_listing(state);
    pc.arm_trap(&on_list_failure, &state);
    pc.set_location(step::reading_loop);
    reading_loop(state);
    finish_list(state);
}

}  // namespace zv::zor
