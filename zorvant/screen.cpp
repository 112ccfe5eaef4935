/*
 * Turns the screens' line tables into output and handles key waits, the cursor and beeps.
 * print_lines only moves down from the cursor, so a table must list its rows from top to bottom.
 */
#include "zorvant/screen.h"

#include "common/dos_call.h"
#include "platform/text.h"

namespace zv::zorvant {

void print_lines(Platform& pc, std::initializer_list<Line> lines, int skip_colour) {
    for (const Line& line : lines) {
        if (line.row > 0) {
            // Row 9 with the cursor on row 7 gives two line ends; a cursor already at or below the
            // row gives none.
            skip_lines(pc, skip_colour, line.row - pc.cursor_row());
        }
        for (const Piece& piece : line.pieces) {
            pc.set_colour(piece.colour, piece.background);
            pc.print(piece.text);
        }
        if (!line.open) {
            pc.print_line("");
        }
        if (line.beep) {
            beep(pc);
        }
        if (line.pause > 0) {
            pc.pause(line.pause);
        }
    }
}

void skip_lines(Platform& pc, int colour, int count) {
    for (int i = 0; i < count; ++i) {
        pc.set_colour(colour, 0);
        pc.print_line("");
    }
}

void wait_key_or_abort(Platform& pc, std::string& key) {
    // An "ABORT" left from an earlier wait would end the loop before a key is read.
    key.clear();
    while (key.empty()) {
        key = pc.read_key();
        if (key == "A" || key == "a") {
            key = "ABORT";
        }
    }
    pc.set_colour(7, 0);
}

void wait_key_upper(Platform& pc, std::string& key) {
    do {
        key = to_upper(pc.read_key());
    } while (key.empty());
}

void park(Platform& pc) {
    pc.move_cursor(21, 1);
    pc.show_cursor(false);
}

void beep(Platform& pc) {
    Registers direct_output;
    direct_output.set_dl(7);
    dos_call(pc, 0x06, direct_output);
}

}  // namespace zv::zorvant
