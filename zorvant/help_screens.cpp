/*
 * Shows the tool's help texts: the menu entry command line, the list of parameters, and the
 * warning for a wrong or incomplete command line. Each screen is a table of fixed rows handed to
 * print_lines, so the layout lives in the row numbers and in the blanks inside the strings. The
 * first two add an install hint that depends on the drive letter and return at once; the warning
 * waits for a key and hands it back to the caller.
 */
#include "zorvant/help_screens.h"

#include "zorvant/banners.h"
#include "zorvant/screen.h"

namespace zv::zorvant {
namespace {

// Sets the parameter table and the install hint on a common left edge, column 20.
constexpr std::string_view indent = "                   ";  // 19 blanks

// The hint shows only where an installation would come from.
void print_install_hint(Platform& pc, int row, std::string_view drive_letter) {
    // A and B are the floppy drives of a DOS machine. The comparison wants a single upper-case
    // letter without a colon; with "C" nothing is printed and the row stays blank.
    if (drive_letter == "A" || drive_letter == "B") {
        print_lines(pc, {{row, {{indent, 7}, {install_hint, 30, 6}}}});
    }
}

}  // namespace

// The arguments take two rows each, from row 7 to row 16: the name with its meaning, then a note
// in brackets. The dashes make up for the length of the name so that the meanings line up:
// "[MENUNAME]" has 6 dashes and "[DRIVE]" has 9, and both meanings start after 20 characters. A
// renamed argument needs its dashes counted again.
void show_command_line_help(Platform& pc, std::string_view drive_letter) {
    pc.clear_screen();
    print_lines(
        pc,
        {
            {1, {{dash_rule, 6}}},
            {2,
             {{"                      Zorvant   COMMAND   LINE   HELP                        ",
               14}}},
            {3, {{dash_rule, 6}}},
            {5,
             {{"Type - ", 7},
              {"zorvant ", 14},
              {" MENUNAME DRIVE DIRNAME FILENAME P1 P2 P3 P4", 6}}},
            {7,
             {{"  [", 7},
              {"MENUNAME", 6},
              {"] ------ ", 7},
              {"Name that you want in the Magic Menu", 15}}},
            {8,
             {{"                    (file to make - 8 characters max. - do not  use spaces)", 7}}},
            {9,
             {{"  [", 7},
              {"DRIVE", 6},
              {"] --------- ", 7},
              {"Drive Letter Designator - C,D,E,etc.", 15}}},
            {10,
             {{"                    (hard drive location - letter only - do not  use colon)", 7}}},
            {11,
             {{"  [", 7},
              {"DIRNAME", 6},
              {"] ------- ", 7},
              {"Your Program's Location - Dir\\SubDir", 15}}},
            {12,
             {{"                    (dir or dir\\subdir - no backslash (\\) except at subdir)",
               7}}},
            {13,
             {{"  [", 7},
              {"FILENAME", 6},
              {"] ------ ", 7},
              {"Name you type which runs the Program", 15}}},
            {14,
             {{"                    (filename of your program - extension  is not required)", 7}}},
            {15,
             {{"  [", 7}, {"P1-P4", 6}, {"] --------- ", 7}, {"Optional Command Switches", 15}}},
            {16,
             {{"                    (/ADLIB, JOYSTICK, etc - your program may not need any)", 7}}},
            {18,
             {{"      Type  ", 7},
              {"GO", 14},
              {" or ", 7},
              {"GAMES", 14},
              {" from any prompt to see an ", 7},
              {"Zorvant ", 14},
              {"MAGIC MENU", 9}}},
            {19, {{"      Type  ", 7}, {"zorvant", 14}, {"  to see all available parameters.", 7}}},
        });
    // The table ends on row 19, so the hint stands below it with one blank row between.
    print_install_hint(pc, 21, drive_letter);
    park(pc);
}

void show_parameter_overview(Platform& pc, std::string_view drive_letter) {
    pc.clear_screen();
    show_title_banner(pc);
    // The title banner takes the rows above, so the table starts on row 7. The strokes that end
    // rows 9 to 12 form one large bracket, which joins the four parameters to the words "these
    // display help screens". They line up only while the parameter names keep their padding to 13
    // characters; a doubled backslash in the source prints as one.
    print_lines(
        pc,
        {
            {7,
             {{"                    The command line =  ", 7}, {"zorvant", 14}, {" PARAMETER", 6}}},
            {9, {{indent, 7}, {"no parameter ", 6}, {"--", 7}, {" this screen  \\", 15}}},
            {10,
             {{indent, 7},
              {"HELP         ", 6},
              {"--", 7},
              {" command line  | these display", 15}}},
            {11,
             {{indent, 7}, {"SHOW         ", 6}, {"--", 7}, {" show file     | help screens", 15}}},
            {12, {{indent, 7}, {"DEL          ", 6}, {"--", 7}, {" deletion     /", 15}}},
            {13, {{indent, 7}, {"INSTALL      ", 6}, {"--", 7}, {" install/upgrade process", 15}}},
            {14, {{indent, 7}, {"CFG          ", 6}, {"--", 7}, {" configuration screen", 15}}},
        });
    // Row 16 leaves one blank row below the last parameter.
    print_install_hint(pc, 16, drive_letter);
    park(pc);
}

void show_not_enough_parameters(Platform& pc, std::string& key) {
    show_warning_banner(pc);
    // The entries without pieces print nothing and only hold the screen for their pause. They are
    // left open, so the text that follows can still use the same row: row 13 first waits, then
    // shows its line. The message thus appears in steps, with a beep before row 16 and the key
    // prompt last.
    print_lines(pc, {
                        {10, {{"                   You did not specify enough parameters", 7}}},
                        {11, {{"                    OR  you specified the wrong one(s).", 7}}},
                        {.row = 13, .pieces = {}, .open = true, .pause = 2},
                        {13, {{"                    Review the command line HELP screen", 7}}},
                        {14, {{"                       that follows and try it again.", 7}}},
                        {.row = 16, .pieces = {}, .open = true, .beep = true, .pause = 2},
                        {16, {{"                   You may run Zorvant by itself to see", 7}}},
                        {17, {{"                 the available parameters for this version.", 7}}},
                        {.row = 21, .pieces = {}, .open = true, .pause = 2},
                        {21, {{"                         Press any key to continue", 15}}},
                    });
    park(pc);
    // Clears what the caller had in key, so that an old value cannot pass for the answer to this
    // screen.
    key.clear();
    wait_key_or_abort(pc, key);
}

}  // namespace zv::zorvant
