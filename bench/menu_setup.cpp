/*
 * Lays out an installed menu directory on a test PC's C: drive and finds an entry again on its
 * screen. install_menu lets the test PC install the system first, then adds batch files until the
 * directory holds the requested total. cell_of_entry works on a running machine and turns an
 * entry's name into the position where its text is drawn.
 */
#include "menu_setup.h"

#include <filesystem>
#include <stdexcept>

#include "pc/machine/machine.h"

namespace zv::bench {

namespace {

// Pads to four digits, so 7 gives A0007. The number must lie in 0 to 9999: a fifth digit would
// wrap the unsigned pad count.
std::string numbered_name(int number) {
    std::string digits = std::to_string(number);
    return "A" + std::string(4 - digits.size(), '0') + digits;
}

// An entry batch file as the entry tool writes it: the header, the program's
// drive and folder, the program, the way back and GO.
std::string host_entry_batch() {
    return "@echo off\r\n"
           ": *****************************************\r\n"
           ": **  This Zorvant Magic Menu File was\r\n"
           ": **  Created by version 4.50 on 12-21-2026\r\n"
           ": **  at 09:00:00\r\n"
           ": *****************************************\r\n"
           "CLS\r\n"
           "C:\r\ncd\\TOOLS\r\nQUIT\r\ncd\\\r\nC:\r\ncd\\ZORVANT\r\nGO\r\n";
}

}  // namespace

void install_menu(test::TestPc& pc, std::string_view cfg, int bat_files, bool quick_host_entry) {
    pc.install_system(cfg);
    constexpr int installed = 3;  // GAMES, GO, ZORVANT
    // For 144 files this leaves 141, A0000 to A0140; a quick entry takes the place of the last
    // one.
    int numbered = bat_files - installed;
    if (quick_host_entry) {
        --numbered;
        pc.write_file("C:\\ZORVANT\\QUIT.BAT", host_entry_batch());
        namespace fs = std::filesystem;
        const fs::path tool = pc.host_folder('C') / "TOOLS" / "QUIT.EXE";
        fs::create_directories(tool.parent_path());
        fs::copy_file("/bin/true", tool, fs::copy_options::overwrite_existing);
        fs::permissions(tool, fs::perms::owner_all);
    }
    for (int i = 0; i < numbered; ++i) {
        const std::string name = numbered_name(i);
        pc.write_file("C:\\ZORVANT\\" + name + ".BAT", "@ECHO OFF\r\nECHO " + name + "\r\n");
    }
}

std::pair<int, int> cell_of_entry(pc::Machine& machine, std::string_view name) {
    std::string cell = " " + std::string(name);
    // The padding makes the match cover the whole name, so GO isn't found inside GOLD; an
    // eight-letter name just fits.
    cell.resize(9, ' ');
    for (int row = 3; row <= 20; ++row) {
        const std::size_t at = machine.row_text(row).find(cell);
        if (at != std::string::npos) {
            // `at` is the 0-based index of the leading space: one step past it and one for
            // counting from 1, so a match at 0 gives column 2.
            return {row, static_cast<int>(at) + 2};
        }
    }
    throw std::runtime_error("no cell shows " + std::string(name));
}

}  // namespace zv::bench
