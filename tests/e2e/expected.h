#pragma once
// What the user must see and find: the menu as the menu program draws it,
// the command tool's banners, and the batch files it writes.

#include <optional>
#include <string>
#include <vector>

#include "screen.h"

namespace zv::e2e {

// ---- The menu ----

struct Menu {
    std::string name;                  // "MAIN" or "GAME"
    std::vector<std::string> entries;  // in the order shown
    std::string bar_label;             // the button bars' text; "" in keyboard mode
    std::string prompt;                // the DOS prompt below the menu; "" for none
};

// The grid's last row in use: the row the next entry would go in.
int last_grid_row(const Menu& menu);
ExpectedRows menu_rows(const Menu& menu);

std::string title_bar(const std::string& name);
inline const std::string help_line = " Type ZORVANT to get help ";
inline const std::string exit_label = "** Click - EXIT to DOS ! **";
inline const std::string main_menu_label = "**    GO TO MAIN MENU    **";
inline const std::string game_menu_label = "**    GO TO GAME MENU    **";
std::string run_label(const std::string& entry);

// The colours of the title bar row, of a grid row with the given entries
// (none lit), of the help line row and of a button bar row.
std::vector<Piece> title_colours(const std::string& name);
std::vector<Piece> grid_colours(const std::vector<std::string>& entries);
std::vector<Piece> help_line_colours();
std::vector<Piece> bar_colours(const std::string& label);

// ---- The command tool's screens ----

ExpectedRows title_banner();    // rows 1 to 4
ExpectedRows working_banner();  // rows 1 to 3
ExpectedRows operator+(ExpectedRows first, const ExpectedRows& second);

// ---- Files ----

// A batch file as the command tool writes it: the seven header lines with
// the date and time masked, then these lines, each ended by CR LF.
std::string batch_file(const std::vector<std::string>& lines, bool tool_batch = false);
// The date (MM-DD-YYYY) and time (HH:MM:SS) of the header masked, as in
// batch_file; "(missing)" for no file.
std::string masked(const std::optional<std::string>& bytes);
// Every date and time in the screen's text masked alike.
Screen masked(Screen screen);

}  // namespace zv::e2e
