// The display cycle: one message flashed, copied to up to nine random
// places, wiped row by row; pauses counted in passes that watch the keyboard
// and the mouse.

#include "common/write_direct.h"
#include "zorsav/saver_state.h"

namespace zv::zorsav {
namespace {

constexpr std::string_view blank_line =
    "                                                                               ";
static_assert(blank_line.size() == 79);
constexpr int grey = 7;

struct Place {
    int row = 0;
    int column = 0;
};

// An integer from 1 to n, each equally likely: 1 + the whole part of n times
// the random fraction, from two 32-by-32-bit products.
int draw(Platform& pc, int n) {
    const std::uint64_t fraction = pc.random();
    const auto count = static_cast<std::uint64_t>(n);
    const std::uint64_t high = count * (fraction >> 32);
    const std::uint64_t low = count * (fraction & 0xFFFF'FFFFU);
    return 1 + static_cast<int>((high + (low >> 32)) >> 32);
}

// The checks of one pause pass; true when the saver is to end.
bool pause_pass_checks(SaverState& saver) {
    check_activity(saver);
    if (saver.mouse_in_use) {
        const MousePosition at = mouse_position(*saver.pc, true);
        if (at.row != saver.start_cell.row || at.column != saver.start_cell.column) {
            saver.exit_flag = 1;
        }
    }
    return saver.exit_flag == 1;
}

// A pause of the given passes; true when activity ended it. With a place,
// each pass first writes the blank line there in the given colour.
bool pause(SaverState& saver, int passes, const Place* wipe = nullptr, int colour = grey) {
    for (int pass = 0; pass < passes; ++pass) {
        if (wipe != nullptr) {
            write_direct(*saver.pc, blank_line, wipe->row, wipe->column, colour);
        }
        if (pause_pass_checks(saver)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void flush_keys(Platform& pc) {
    while (!pc.read_key().empty()) {
    }
}

void check_activity(SaverState& saver) {
    if (!saver.pc->read_key().empty()) {
        saver.exit_flag = 1;
    }
    if (saver.mouse_present) {
        const MouseClicks clicks = mouse_clicks(*saver.pc, saver.mouse);
        if (clicks.left || clicks.middle || clicks.right) {
            saver.exit_flag = 1;
        }
    }
}

bool display_cycle(SaverState& saver) {
    Platform& pc = *saver.pc;
    if (saver.mouse_present) {
        mouse_clicks(pc, saver.mouse);
        mouse_position(pc, true);
    }
    flush_keys(pc);
    check_activity(saver);
    const MessageTable table = build_message_table(saver);
    pc.reseed(pc.hundredths_since_midnight());

    const std::string& message = table[draw(pc, message_slots) - 1];
    const int length = static_cast<int>(message.size());
    Place first;
    first.column = draw(pc, 79 - length);
    first.row = draw(pc, 25);
    const int first_colour = draw(pc, 15);
    pc.show_cursor(false);
    write_direct(pc, message, first.row, first.column, first_colour);
    if (pause(saver, draw(pc, 5001), &first, first_colour)) {
        return false;
    }

    Place steps[9];
    const int step_count = draw(pc, 9);
    for (int k = 0; k < step_count; ++k) {
        steps[k].column = draw(pc, 81 - length);
        steps[k].row = draw(pc, 25);
        const int colour = draw(pc, 15);
        pc.show_cursor(false);
        write_direct(pc, blank_line, steps[k].row, 1, grey);
        write_direct(pc, message, steps[k].row, steps[k].column, colour);
        if (pause(saver, draw(pc, 10001))) {
            return false;
        }
    }
    for (int k = 0; k < step_count; ++k) {
        pc.show_cursor(false);
        write_direct(pc, blank_line, steps[k].row, 1, grey);
        if (pause(saver, draw(pc, 2001))) {
            return false;
        }
    }
    write_direct(pc, blank_line, first.row, 1, grey);
    pc.clear_screen();
    return true;
}

}  // namespace zv::zorsav
