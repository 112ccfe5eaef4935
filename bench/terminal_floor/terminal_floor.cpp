// The floor under zorpc's settled-menu time: a program that does only what
// no faster PC could skip, taking the terminal with ncurses and drawing the
// settled menu once through zorpc's own painter; it ends at a line of
// input (or when killed, as the benchmark does).
// Linked as zorpc is, so that its start costs what zorpc's does.
//
// Usage: zv_terminal_floor FRAME, FRAME being the 80x25 screen as video
// memory holds it (character then attribute, row by row: 4,000 bytes).

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "pc/terminal/curses.h"
#include "pc/terminal/painter.h"

int main(int argc, char** argv) {
    using namespace zv::pc;
    if (argc != 2) {
        std::fputs("usage: zv_terminal_floor FRAME\n", stderr);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    ScreenFrame frame;
    if (bytes.size() != frame.size() * 2) {
        std::fprintf(stderr, "zv_terminal_floor: %s is not an 80x25 screen\n", argv[1]);
        return 2;
    }
    for (std::size_t cell = 0; cell < frame.size(); ++cell) {
        frame[cell] = {static_cast<std::uint8_t>(bytes[cell * 2]),
                       static_cast<std::uint8_t>(bytes[cell * 2 + 1])};
    }
    std::setlocale(LC_CTYPE, "");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        std::fputs("zv_terminal_floor: cannot use this terminal\n", stderr);
        return 1;
    }
    nonl();  // as zorpc's front end does, so that the same bytes go out
    {
        TerminalPainter painter;
        refresh();
        painter.draw(frame, CursorState{1, 1, false});
        char line_end = 0;
        while (read(STDIN_FILENO, &line_end, 1) == 1 && line_end != '\n') {
        }
    }
    endwin();
    delscreen(screen);
    return 0;
}
