// Keyboard mode from the DOS prompt: GO shows the menu and ends at the
// prompt below it, in the menu directory, where an entry name runs it.

#include <gtest/gtest.h>

#include "menu_pc.h"

namespace zv::test {
namespace {

TEST(KeyboardMode, TheNameTypedBelowTheMenuRunsTheEntry) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    add_entry(pc, "C:\\ZORVANT", "WORD");
    add_entry(pc, "C:\\ZORVANT\\GAMES", "DOOM");
    std::string prompt_row;
    std::string menu_row;
    pc.type("GO\r");
    pc.wait(2);
    pc.then([&](pc::Machine& machine) {
        menu_row = machine.row_text(3);
        prompt_row = machine.row_text(8);
    });
    pc.type("WORD\r");
    pc.wait(2);
    pc.boot();
    EXPECT_EQ(menu_row, padded(" GAMES     GO        WORD      ZORVANT"));
    EXPECT_EQ(prompt_row.substr(0, 11), "C:\\ZORVANT>");
    EXPECT_EQ(pc.read_file("C:\\RAN.TXT"), "WORD\r\n");
}

TEST(KeyboardMode, GamesAtThePromptShowsTheGameMenuAndItsEntriesRun) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    add_entry(pc, "C:\\ZORVANT\\GAMES", "DOOM");
    std::string title;
    std::string prompt_row;
    pc.type("GAMES\r");
    pc.wait(2);
    pc.then([&](pc::Machine& machine) {
        title = machine.row_text(1);
        prompt_row = machine.row_text(8);
    });
    pc.type("DOOM\r");
    pc.wait(2);
    pc.boot();
    EXPECT_EQ(title, title_text("GAME"));
    EXPECT_EQ(prompt_row.substr(0, 17), "C:\\ZORVANT\\GAMES>");
    EXPECT_EQ(pc.read_file("C:\\RAN.TXT"), "DOOM\r\n");
}

}  // namespace
}  // namespace zv::test
