#pragma once
// The values of one run of the menu program, shared by its routines.

#include <cstdint>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/installation_names.h"
#include "common/mouse.h"
#include "platform/platform.h"
#include "zor/menu_grid.h"

namespace zv::zor {

inline constexpr std::string_view listing_file = "ZOR_DIR.ZO$";
inline constexpr std::string_view listing_clean_up = "IF EXIST ZOR_DIR.ZO$ DEL ZOR_DIR.ZO$ >NUL";

// DIR of the menu directory's batch files into the listing file, through
// SORT or, where the pipe could not run, alone.
inline std::string listing_command(std::string_view menu_directory, bool through_sort) {
    return "DIR " + std::string(menu_directory) + "\\*.BAT" + (through_sort ? " | SORT" : "") +
           " > " + std::string(listing_file);
}

// The cell that the pointer loop last drew highlighted (row 0: none).
struct LitCell {
    int row = 0;
    int column = 0;
    std::string text;
};

struct MenuState {
    Platform* pc = nullptr;
    std::string menu_name = "MAIN";
    std::int16_t mouse_found = 0;
    std::string command_tail;
    std::string start_directory;
    CommandWords words;
    std::string menu_directory;
    std::string sound_setting;
    std::string mouse_setting;
    std::string saver_minutes;
    Platform::FileHandle listing = 0;
    // The listing's entry lines read so far, the first grid_cells of them in
    // SORT's order.
    std::vector<std::string> entry_lines;
    int list_row = grid_first_row;
    int list_column = 1;
    int last_row = 0;
    int row_limit = 18;
    // Entry and blank cells drawn so far, in grid order: the layout that
    // tells a cell of the grid from blank area, and the number of the next.
    int cells_drawn = 0;
    // Set while finish_list runs the clean-up command, so that a failure of
    // that command does not send finish_list into itself for ever.
    bool cleaning_up = false;
    // Set while the saver is being started from C:\ZORVANT: when it cannot
    // start, the menu directory is made current again.
    bool left_menu_directory = false;
    MouseState mouse;
    // Kept here, not in the pointer loop: a saver that cannot start abandons
    // the loop, and the loop entered anew draws this cell plain again.
    LitCell lit_cell;
};

// Names the program step now running, for the failure record. Each step of
// the run has its own number, in the order the run meets them.
namespace step {
inline constexpr std::int32_t clear_screen = 20;
inline constexpr std::int32_t mouse_reset = 30;
inline constexpr std::int32_t presence_tests = 50;
inline constexpr std::int32_t command_words = 60;
inline constexpr std::int32_t word_length = 70;
inline constexpr std::int32_t menu_choice = 80;
inline constexpr std::int32_t menu_directory = 90;
inline constexpr std::int32_t listing_command = 100;
inline constexpr std::int32_t configuration = 110;
inline constexpr std::int32_t open_listing = 120;
inline constexpr std::int32_t title_bar = 140;
inline constexpr std::int32_t read_listing = 150;
inline constexpr std::int32_t plain_listing = 155;
inline constexpr std::int32_t reading_loop = 160;
inline constexpr std::int32_t finish_list = 170;
inline constexpr std::int32_t pointer_loop = 180;
inline constexpr std::int32_t screen_saver = 190;
inline constexpr std::int32_t typing = 200;
}  // namespace step

// The routines of the run, in the order they meet.
void read_menu_configuration(MenuState& state);
void read_listing(MenuState& state);
// Places the entry lines read; true when the grid came full.
bool place_entries(MenuState& state);
void reading_loop(MenuState& state);
[[noreturn]] void finish_list(MenuState& state);
[[noreturn]] void select_and_launch(MenuState& state);
[[noreturn]] void show_error_box(MenuState& state);

}  // namespace zv::zor
