#include "pc/terminal/terminal_type.h"

#include <unistd.h>

#include "pc/terminal/curses.h"
// After curses.h; its many macros (lines, columns, ...) stay in this file.
#include <term.h>

namespace zv::pc {

std::string unusable_terminal_type(const char* type) {
    int error = 0;
    if (setupterm(type, STDOUT_FILENO, &error) != OK) {
        return " is not known here (no terminfo entry; the ncurses-term package has many): set "
               "TERM to your terminal's type";
    }
    const char* place_cursor = tigetstr("cup");
    const bool places_cursor = place_cursor != nullptr &&
                               place_cursor != reinterpret_cast<const char*>(-1) &&
                               *place_cursor != '\0';
    del_curterm(cur_term);
    return places_cursor ? ""
                         : " cannot place the cursor, which the PC's screen needs: run zorpc in a "
                           "terminal window (TERM=xterm-256color, for one), or use --headless "
                           "--script FILE";
}

}  // namespace zv::pc
