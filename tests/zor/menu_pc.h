#pragma once
// What the menu tests share: an installed PC with extra entries, and the
// menu screen as it must look, row by row.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pc/devices/mouse_driver.h"
#include "support/test_pc.h"

namespace zv::test {

inline constexpr const char* cfg_keyboard = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
inline constexpr const char* cfg_mouse = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n";

// An entry batch file that leaves a trace when DOS runs it.
inline void add_entry(TestPc& pc, std::string_view folder, std::string_view name) {
    pc.write_file(std::string(folder) + "\\" + std::string(name) + ".BAT",
                  "@ECHO OFF\r\nECHO " + std::string(name) + "> C:\\RAN.TXT\r\n");
}

// Names A000, A001, ... (they sort before the installed GAMES, GO, ZORVANT).
inline std::vector<std::string> numbered_names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string digits = std::to_string(i);
        names.push_back("A" + std::string(3 - digits.size(), '0') + digits);
    }
    return names;
}

inline std::string title_text(std::string_view menu) {
    return padded("        ***  Zorvant  MAGIC  " + std::string(menu) + "  MENU  ***");
}

inline std::string title_attributes() {
    return std::string(13, '\x60') + std::string(7, '\x6E') + std::string(21, '\x6F') +
           std::string(12, '\x60') + std::string(26, '\x67') + "\x07";
}

inline const std::string help_text = padded(" Type ZORVANT to get help ");
inline const std::string help_attributes = std::string(79, '\x6F') + "\x07";
inline const std::string blank_attributes(80, '\x07');

// The menu screen for the given entries (in listing order): title, grid,
// and help line or warning.
struct MenuScreen {
    std::vector<std::string> text = std::vector<std::string>(26, std::string(80, ' '));
    std::vector<std::string> attributes = std::vector<std::string>(26, blank_attributes);
    int last_row = 0;
    int message_row = 0;  // help line, or the warning on row 22
    int parked_row = 0;
};

inline MenuScreen menu_screen(std::string_view menu, std::vector<std::string> names) {
    MenuScreen screen;
    screen.text[1] = title_text(menu);
    screen.attributes[1] = title_attributes();
    std::sort(names.begin(), names.end());
    const std::size_t shown = std::min<std::size_t>(names.size(), 144);
    auto put_cell = [&](std::size_t index, std::string_view cell) {
        const int row = 3 + static_cast<int>(index / 8);
        const std::size_t column = (index % 8) * 10;
        screen.text[row].replace(column, 9, cell);
        screen.attributes[row].replace(column, 9, std::string(9, '\x1E'));
    };
    for (std::size_t i = 0; i < shown; ++i) {
        std::string name = names[i];
        name.resize(8, ' ');
        put_cell(i, " " + name);
    }
    if (shown == 144) {
        screen.last_row = 20;
        screen.message_row = 22;
        screen.text[22] =
            " WARNING  --  This is the max. ( 144 ) number of files that can be on a screen  ";
        screen.attributes[22] = std::string(8, '\xE0') + std::string(71, '\x6F') + "\x07";
        screen.parked_row = 25;
        return screen;
    }
    const std::size_t row_end = (shown / 8 + 1) * 8;
    for (std::size_t i = shown; i < row_end; ++i) {
        put_cell(i, "         ");
    }
    screen.last_row = 3 + static_cast<int>(shown / 8);
    screen.message_row = screen.last_row + 2;
    screen.text[screen.message_row] = help_text;
    screen.attributes[screen.message_row] = help_attributes;
    screen.parked_row = screen.message_row + 3;
    return screen;
}

inline const std::vector<pc::SoundEvent> chirp = {
    {pc::SoundEvent::Kind::tone, 400, 1},
    {pc::SoundEvent::Kind::tone, 800, 1},
    {pc::SoundEvent::Kind::tone, 1200, 1},
    {pc::SoundEvent::Kind::tone, 1600, 1},
};

// Clock reads and the chirp are polls, and a script that is used up halts
// the machine at its next poll: a wait gives a run the time it needs.
inline pc::ProgramOutcome run_unattended(TestPc& pc, std::string_view tail = "") {
    pc.wait(30);
    return pc.run("zor", tail);
}
// A click, then time for the pointer loop to act on it before the next event.
inline void hand_click(TestPc& pc, std::uint16_t buttons) {
    pc.click(buttons);
    pc.wait(0.1);
}

// The menu drawn and the pointer loop running before the next event.
inline void let_menu_come_up(TestPc& pc) {
    pc.wait(1);
}

inline std::string current_directory(TestPc& pc) {
    pc::DosFileSystem& files = pc.machine().files();
    const int drive = files.current_drive();
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" +
           files.current_directory(drive).value;
}

}  // namespace zv::test
