/*
 * Paints three fixed headings for text screens. Each function clears the screen, hands print_lines
 * a table of rows made of coloured pieces, and then sets the colour back for the caller's own
 * text. The functions share no state, but they fix where the cursor stands, and callers lay out
 * their rows below that point.
 */
#include "zorvant/banners.h"

#include "zorvant/screen.h"
#include "zorvant/tool_state.h"

namespace zv::zorvant {
namespace {

// The single-line box of the title banner, 77 columns wide (code page 437).
constexpr std::string_view box_top =
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF";
constexpr std::string_view box_bottom =
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9";
// This covers only the two edges. The middle row is pieced together in show_title_banner, so its
// width is not checked here.
static_assert(box_top.size() == 77 && box_bottom.size() == 77);

}  // namespace

// The middle row takes in version_text, so a version of another length moves the right border
// unless the run of blanks after it is adjusted too.
void show_title_banner(Platform& pc) {
    pc.clear_screen();
    print_lines(pc, {
                        {1, {{box_top, 6}}},
                        {2,
                         {{"\xB3        ", 6},
                          {"Zorvant ", 14},
                          {"(", 7},
                          {version_text, 9},
                          {") ......... ", 7},
                          {"                                 ", 15},
                          {"        \xB3", 6}}},
                        {3, {{box_bottom, 6}}},
                        // 82 characters: its last two blanks fall on row 5.
                        {4, {{info_line, 8}}},
                    });
    pc.set_colour(7, 0);
}

// The leading blanks inside the strings place the words on the row; a changed text needs its
// blanks counted again.
void show_warning_banner(Platform& pc) {
    pc.clear_screen();
    print_lines(pc,
                {
                    {1, {{dash_rule, 6}}},
                    {3, {{"                           W   A   R   N   I   N   G", 20}}},
                    {5, {{"                    P R O B L E M     E N C O U N T E R E D", 10}}},
                    {7, {{dash_rule, 6}}},
                },
                6);
    pc.set_colour(7, 0);
}

void show_working_banner(Platform& pc) {
    pc.clear_screen();
    print_lines(pc, {
                        {1, {{dash_rule, 6}}},
                        {2, {{"                     Z O R V A N T   I S   W O R K I N G", 15}}},
                        {3, {{dash_rule, 6}}},
                    });
    // Adds the blank row 4, so the cursor moves on from row 4 to row 5.
    skip_lines(pc, 6, 1);
    pc.set_colour(7, 0);
}

}  // namespace zv::zorvant
