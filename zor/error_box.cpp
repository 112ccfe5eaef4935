// show_error_box: the failure screen, the entry in the error log ZOR.ERR, the
// removal of the listing file, and the end of the run.

#include "platform/text.h"
#include "zor/menu_state.h"

namespace zv::zor {
namespace {

constexpr std::string_view asterisks =
    "*****************************************************************";
static_assert(asterisks.size() == 65);

constexpr std::string_view box_rows[] = {
    " *********************  ZORVANT  ************************ ",
    " ***          AN ERROR HAS BEEN ENCOUNTERED!          *** ",
    " ***               ** PROBABLE CAUSES **              *** ",
    " ***           Erased/Modified ZOR.CFG File           *** ",
    " ***    ZOR.EXE  Executed from the Wrong Directory    *** ",
    " ***            Internal Programming Error            *** ",
    " ***   --------------------------------------------   *** ",
    " ***     Please re-install from the original disk     *** ",
    "                                                          ",
    "                                                          ",
    "                                                          ",
};
constexpr int box_top_row = 6;
constexpr int box_column = 11;

// A sign position, the digits and a trailing blank: " 0 ", "-5 ".
std::string log_number(long value) {
    return (value < 0 ? "" : " ") + decimal(value) + " ";
}

// The stages of the box, so that a failure inside it goes on with the next
// stage instead of coming back into the box.
enum class Stage { screen, log, clean_up, prompt };

struct ErrorBox {
    Platform* pc = nullptr;
    FailureRecord record;
    Stage stage = Stage::screen;
};

[[noreturn]] void run_from(ErrorBox& box, Stage first) {
    Platform& pc = *box.pc;
    box.stage = first;
    if (box.stage == Stage::screen) {
        pc.close_all();
        pc.set_colour(7, 0);
        pc.clear_screen();
        pc.set_colour(15, 6);
        int row = box_top_row;
        for (std::string_view text : box_rows) {
            pc.move_cursor(row++, box_column);
            pc.show_cursor(false);
            pc.print_line(text);
        }
        pc.set_colour(7, 0);
        pc.print_line("");
        pc.print_line("");
        box.stage = Stage::log;
    }
    if (box.stage == Stage::log) {
        const Platform::FileHandle log = pc.open_append(error_log_path);
        const ClockStamp now = pc.clock_stamp();
        pc.write_line(log, asterisks);
        pc.write_line(log, now.time + "  " + now.date +
                               "  ***  ERROR CODE = " + log_number(box.record.code) +
                               " in line number " + log_number(box.record.location));
        pc.write_line(log, asterisks);
        pc.close(log);
        box.stage = Stage::clean_up;
    }
    if (box.stage == Stage::clean_up) {
        pc.run_command(listing_clean_up);
    }
    box.stage = Stage::prompt;
    pc.print_line("");
    pc.set_colour(7, 0);
    pc.beep();
    pc.end_program();
}

void on_box_failure(void* context) {
    ErrorBox& box = *static_cast<ErrorBox*>(context);
    run_from(box, box.stage == Stage::prompt ? Stage::prompt
                                             : static_cast<Stage>(static_cast<int>(box.stage) + 1));
}

}  // namespace

void show_error_box(MenuState& state) {
    // Lives outside the frames that a failure inside the box abandons.
    static ErrorBox box;
    box = ErrorBox{state.pc, state.pc->last_failure(), Stage::screen};
    state.pc->arm_trap(&on_box_failure, &box);
    run_from(box, Stage::screen);
}

}  // namespace zv::zor
