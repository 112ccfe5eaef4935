/*
 * Runs an interactive form for the sound, mouse and screen saver delay settings. The configuration
 * is read into local values, the labels are drawn once, and a loop then repaints the three fields
 * and changes one value for each recognised key. D leaves the loop, and only then are the values
 * put back into the configuration and the file rewritten.
 */
#include <array>
#include <string>

#include "common/installation_names.h"
#include "common/write_direct.h"
#include "platform/text.h"
#include "zorvant/banners.h"
#include "zorvant/commands.h"
#include "zorvant/configuration_file.h"
#include "zorvant/screen.h"

namespace zv::zorvant {
namespace {

constexpr int field_column = 38;
constexpr int sound_row = 10;
constexpr int mouse_row = 11;
constexpr int delay_row = 12;
constexpr int sound_attribute = 11;
constexpr int mouse_attribute = 10;
constexpr int delay_attribute = 13;
// The last blank falls on column 1 of the next row, which is always blank.
constexpr std::string_view blank_field = "                                            ";
// From column 38 the 44 blanks reach 38 + 43 = 81, one past the 80 columns of a row.
static_assert(blank_field.size() == 44);

// 10 to 13 can only come from the file and show no text.
constexpr std::array<std::string_view, 14> delay_texts = {
    "0 min. (DISABLED)",
    "1 min. until saver",
    "2 min. until saver",
    "3 min. until saver",
    "4 min. until saver",
    "5 min. until saver",
    "6 min. until saver",
    "7 min. until saver",
    "8 min. until saver",
    "9 min. (MAXIMUM!)",
    "",
    "",
    "",
    "",
};

// The label of a setting: its key letter in brackets, then the rest of it.
struct Label {
    int row;
    std::string_view letter;
    int letter_attribute;
    std::string_view rest;
    int rest_attribute;
};
// The rest of a label starts in column 31. For the first three it is seven characters long, so it
// fills columns 31 to 37 and the value follows directly at field_column.
constexpr std::array<Label, 4> labels = {{
    {10, "S", 11, "ound = ", 3},
    {11, "M", 10, "ouse = ", 2},
    {12, "T", 13, "imer = ", 5},
    {13, "D", 7, "one! = Quit/Save", 15},
}};

// The blanks go first, since SOUND written over NO SOUND would leave the end of the longer text
// standing.
void write_field(Platform& pc, int row, std::string_view text, int attribute) {
    write_direct(pc, blank_field, row, field_column, 7);
    write_direct(pc, text, row, field_column, attribute);
}

// The delay of line 5: its leading number rounded down; outside 0 to 13, 0.
int delay_of(std::string_view text) {
    const FixedPoint value = leading_number(text);
    // The result is always a valid index into delay_texts: 12 stays 12, while 14 or -1 gives 0.
    return value < FixedPoint{0} || value >= FixedPoint{14} ? 0 : value.whole;
}

}  // namespace

void run_configuration_screen(Platform& pc, int mouse_buttons) {
    Configuration config;
    read_configuration(pc, configuration_path, config, mouse_buttons);
    int delay = delay_of(config.saver_minutes);
    // Any text other than exactly NO SOUND counts as SOUND.
    std::string sound = config.sound_setting == "NO SOUND" ? "NO SOUND" : "SOUND";
    std::string mouse = config.mouse_setting;
    // mouse is the value to be saved and mouse_text the one on the screen. They differ at the
    // start when there is no mouse: the field says MOUSE NOT FOUND while NO MOUSE goes to the
    // file.
    std::string mouse_text = mouse;
    if (mouse_buttons == 0) {
        mouse = "NO MOUSE";
        mouse_text = "MOUSE NOT FOUND";
    }

    pc.clear_screen();
    pc.move_cursor(1, 1);
    pc.show_cursor(false);
    show_title_banner(pc);
    // The labels must follow the banner, which clears the screen.
    for (const Label& label : labels) {
        write_direct(pc, "[", label.row, 28, 8);
        write_direct(pc, label.letter, label.row, 29, label.letter_attribute);
        write_direct(pc, "]", label.row, 30, 8);
        write_direct(pc, label.rest, label.row, 31, label.rest_attribute);
    }

    std::string key;
    for (;;) {
        write_field(pc, sound_row, sound, sound_attribute);
        write_field(pc, mouse_row, mouse_text, mouse_attribute);
        write_field(pc, delay_row, delay_texts[static_cast<std::size_t>(delay)], delay_attribute);
        write_direct(pc, "Make your Selection!", 21, 28, 14);
        pc.move_cursor(21, 1);
        pc.show_cursor(false);
        wait_key_upper(pc, key);
        if (key == "D") {
            break;
        }
        if (key == "S") {
            sound = sound == "SOUND" ? "NO SOUND" : "SOUND";
        } else if (key == "M") {
            mouse = mouse == "MOUSE" ? "NO MOUSE" : "MOUSE";
            mouse_text = mouse;
            // Without a mouse the change just made is undone: the notice stands for the pause,
            // then both values become NO MOUSE.
            if (mouse_buttons == 0) {
                beep(pc);
                write_field(pc, mouse_row, "MOUSE NOT FOUND!!", mouse_attribute);
                pc.pause(1);
                mouse = mouse_text = "NO MOUSE";
                write_field(pc, mouse_row, mouse_text, mouse_attribute);
            }
        } else if (key == "T") {
            // 8 becomes 9 and 9 becomes 0. A delay of 10 to 13 from the file also goes to 0, so
            // the first T leaves the empty texts behind.
            delay = delay >= 9 ? 0 : delay + 1;
        }
    }

    // Only these three members are replaced; the others go back to the file as they were read.
    config.sound_setting = sound;
    config.mouse_setting = mouse;
    config.saver_minutes = decimal(delay);
    write_configuration(pc, configuration_path, configuration_scratch_path, config);
}

}  // namespace zv::zorvant
