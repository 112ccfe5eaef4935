// Selection: keyboard mode, or the pointer loop that highlights the cell
// under the mouse pointer, labels the button bars, takes a left click on an
// entry as its choice and starts the screen saver after the idle delay.

#include <optional>

#include "common/write_direct.h"
#include "platform/text.h"
#include "zor/idle_delay.h"
#include "zor/launch.h"
#include "zor/menu_grid.h"
#include "zor/menu_screen.h"
#include "zor/menu_state.h"

namespace zv::zor {
namespace {

constexpr long seconds_per_day = 24L * 60 * 60;
constexpr std::string_view blank_cell = "         ";

// The idle deadline, kept as the second of the last movement and the delay,
// so that a delay running across midnight (when the DOS clock starts again
// at 0) still passes.
struct IdleTimer {
    long delay = 0;  // seconds; 0: never
    long mark = 0;   // clock second of the last movement

    static long now(Platform& pc) { return pc.hundredths_since_midnight() / 100; }
    void restart(Platform& pc) { mark = now(pc); }
    bool passed(Platform& pc) const {
        long elapsed = now(pc) - mark;
        if (elapsed < 0) {
            elapsed += seconds_per_day;
        }
        return delay != 0 && elapsed > delay;
    }
};

struct PointerLoop {
    MenuState& state;
    IdleTimer idle;
    MousePosition previous;
    std::string chosen_cell;
    LitCell& lit;
    bool key_read = false;
    bool blank_area = false;
    // A key, a click or a move in this pass: the next pass follows at once.
    bool something_new = false;
};

void restore_lit_cell(PointerLoop& loop) {
    write_direct(*loop.state.pc, loop.lit.text, loop.lit.row, loop.lit.column, cell_attribute);
}

// The text of one cell as the screen shows it; only the cell, as every pass
// of the loop reads it.
std::string screen_text(Platform& pc, int row, int column, int width) {
    std::string text(static_cast<std::size_t>(width), ' ');
    for (int i = 0; i < width; ++i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>(pc.screen_character(row, column + i));
    }
    return text;
}

// One pass; true when a key or a left click ends the loop.
bool pointer_pass(PointerLoop& loop) {
    MenuState& state = loop.state;
    Platform& pc = *state.pc;
    mouse_window(pc, upper_bar_row, 1, state.last_row + 1, 79, true);
    const MouseClicks clicks = mouse_clicks(pc, state.mouse);
    const MousePosition at = mouse_position(pc, true);

    loop.key_read = !pc.read_key().empty();
    if (loop.key_read) {
        loop.chosen_cell = blank_cell;
        draw_bars(state, bar_blanks);
        drain_keyboard(pc);
    }

    const bool moved = at.row != loop.previous.row || at.column != loop.previous.column;
    loop.something_new = moved || loop.key_read || clicks.left || clicks.middle || clicks.right;
    if (moved) {
        loop.idle.restart(pc);
    } else if (loop.idle.passed(pc)) {
        start_screen_saver(state);
    }
    loop.previous = at;

    // Blank area is every cell outside the entry and blank cells of the grid.
    // The test reads the layout, not the screen, so the cells that the loop
    // itself rewrites under the pointer (bars, highlight) cannot mislead it.
    const std::optional<int> cell = cell_at(at.row, at.column);
    loop.blank_area = !cell || *cell >= state.cells_drawn;
    std::string bar_text(exit_label);
    const bool outside_lit = at.row != loop.lit.row || at.column < loop.lit.column ||
                             at.column > loop.lit.column + cell_width - 1;
    if (!loop.blank_area) {
        bar_text = bar_label(loop.chosen_cell);
        if (outside_lit) {
            restore_lit_cell(loop);
        }
    }

    loop.chosen_cell.clear();
    if (!loop.blank_area) {
        const int start = cell_place(*cell).column;
        loop.chosen_cell = screen_text(pc, at.row, start, cell_width);
        loop.lit = LitCell{at.row, start, loop.chosen_cell};
        write_direct(pc, loop.chosen_cell, at.row, start, highlight_attribute);
        if (loop.chosen_cell == blank_cell) {
            bar_text = exit_label;
        }
    } else {
        restore_lit_cell(loop);
    }

    draw_bars(state, bar_text);
    if (loop.key_read || clicks.left) {
        // The driver takes its pointer off first: it writes back the cell it
        // saved from under it, which would otherwise come back over the
        // erased bars or the restored cell.
        mouse_reset(pc, state.mouse);
        draw_bars(state, bar_blanks);
        restore_lit_cell(loop);
        return true;
    }
    return false;
}

}  // namespace

void select_and_launch(MenuState& state) {
    Platform& pc = *state.pc;
    pc.set_location(step::pointer_loop);
    PointerLoop loop{state, {}, {}, {}, state.lit_cell, false, false, false};
    loop.idle.delay = idle_delay_seconds(state.saver_minutes);
    loop.idle.restart(pc);
    if (state.mouse_setting != "MOUSE" || state.mouse_found == 0) {
        exit_to_prompt(state);
    }

    mouse_reset(pc, state.mouse);
    // After a saver that could not start, the cell lit before is drawn plain
    // while the pointer is hidden, so that the pointer, shown again, saves
    // the plain cell from under it.
    restore_lit_cell(loop);
    state.lit_cell = LitCell{};
    mouse_cursor(pc, state.mouse, 1);
    loop.previous = mouse_position(pc, true);
    mouse_clicks(pc, state.mouse);

    // A pass that found nothing new waits for the next interrupt: a key, a
    // move or a click comes with one, and the timer's, 18.2 a second, keeps
    // the idle timer to the second.
    while (!pointer_pass(loop)) {
        if (!loop.something_new) {
            pc.idle();
        }
    }

    const std::string name = trim_blanks(loop.chosen_cell);
    if (loop.key_read || loop.blank_area || name.empty()) {
        mouse_reset(pc, state.mouse);
        mouse_cursor(pc, state.mouse, 0);
        drain_keyboard(pc);
        exit_to_prompt(state);
    }
    mouse_reset(pc, state.mouse);
    mouse_present(pc);
    drain_keyboard(pc);
    type_entry_name(state, name == "ZORVANT" ? "ZORVANT HELP " : name);
}

}  // namespace zv::zor
