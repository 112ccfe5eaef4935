/*
 * Draws the screens for a refused name, a failed entry and a broken or aborted installation. The
 * first two wait for a key into last_key and return. The advice reads last_key instead, to choose
 * its wording, and returns without waiting, so its caller ends the run.
 * on_failure_advise_reinstall joins the advice and end_run for the error trap.
 */
#include "zorvant/messages.h"

#include "zorvant/banners.h"
#include "zorvant/screen.h"

namespace zv::zorvant {

void show_reserved_name(ToolState& state, std::string_view name) {
    Platform& pc = state.pc;
    show_warning_banner(pc);
    print_lines(
        pc,
        {
            {9, {{"A few filenames are RESERVED for Zorvant:", 7}}},
            {11, {{"Anything which begins with 'ZOR'", 15}}},
            {12, {{"The names 'AUTOEXEC'  'GO'  'GAMES' CAN NOT be used as Zorvant Names", 15}}},
            {14, {{"I COULD NOT make an ZOR file called   [", 7}, {name, 15}, {"]", 7}}},
            {.row = 17,
             .pieces = {{"       Please retry using another filename", 7}},
             .beep = true,
             .pause = 2},
            {22, {{"           Press any key to continue", 15}}},
        });
    park(pc);
    wait_key_or_abort(pc, state.last_key);
}

void show_create_problem(ToolState& state) {
    Platform& pc = state.pc;
    show_warning_banner(pc);
    // An open line keeps the cursor on its row, so the skip from row 11 to row 13 prints two line
    // ends: one ends the typed command, the other leaves row 12 blank. The first entry for row 18
    // only moves down, beeps and pauses before the prompt appears there.
    print_lines(pc,
                {
                    {9,
                     {{"There was a problem trying to create  [", 7},
                      {state.words[0], 14},
                      {".BAT", 14},
                      {"]", 7}}},
                    {.row = 11,
                     .pieces = {{"You entered-  ", 7}, {"ZORVANT", 15}, {state.command_tail, 15}},
                     .open = true,
                     .beep = true,
                     .pause = 1},
                    {13, {{"Please re-read the documentation and try again.", 7}}},
                    {14, {{"It is possible that the drive, directory or filename", 7}}},
                    {15, {{"was entered incorrectly !!    (or NOT VALID according to DOS)", 7}}},
                    {.row = 18, .pieces = {}, .open = true, .beep = true, .pause = 2},
                    {18, {{"press any key to continue", 15}}},
                });
    park(pc);
    wait_key_or_abort(pc, state.last_key);
}

void show_reinstall_advice(ToolState& state) {
    Platform& pc = state.pc;
    // last_key is still empty when no key was asked for, as when zorvant_main finds a program file
    // missing; that gives the warning form.
    const bool aborted = state.last_key == abort_key;
    pc.close_all();
    pc.clear_screen();
    if (!aborted) {
        show_warning_banner(pc);
    }
    // The text starts below the banner, or at the top after an abort.
    const int top = aborted ? 0 : 7;
    // Below the banner the text takes rows 9 to 18, after an abort rows 2 to 11.
    print_lines(
        pc, {
                {top + 2, {{"Please try to re-install Zorvant from your original files !!", 15}}},
                {top + 5,
                 {{aborted ? "You *ABORTED* the installation of Zorvant!"
                           : "You *PROBABLY* are missing a critical installation file.",
                   7}}},
                {.row = top + 8, .pieces = {}, .open = true, .beep = true, .pause = 1},
                {.row = top + 8, .pieces = {{"Having Problems ?  ", 14}}, .open = true, .pause = 2},
            });
    // The question gives way to the offer of help on the same row.
    const int row = pc.cursor_row();
    pc.move_cursor(row, 1);
    // The new text is 16 characters long and the old question mark stands in the 17th column;
    // without the blanks it would stay.
    pc.print("                               ");
    pc.move_cursor(row, 1);
    pc.print_line("Need Help ? ....");
    pc.pause(2);
    print_lines(
        pc,
        {
            {top + 10,
             {{"Type  ZORVANT HELP  at the DOS prompt to see how the command line works,", 11}}},
            {.row = top + 11,
             .pieces = {{"and read the README file on your Zorvant disk for more help.", 11}},
             .pause = 1},
        });
    park(pc);
}

// context must be the ToolState handed to arm_trap, because the cast checks nothing.
void on_failure_advise_reinstall(void* context) {
    ToolState& state = *static_cast<ToolState*>(context);
    // A failure while the advice is drawn must not come back here.
    state.pc.disarm_trap();
    show_reinstall_advice(state);
    end_run(state.pc);
}

}  // namespace zv::zorvant
