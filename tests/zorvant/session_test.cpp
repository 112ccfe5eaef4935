// The tool at the DOS prompt, as a new user meets it: install from drive A,
// make an entry, and run it by its name.

#include <gtest/gtest.h>

#include <filesystem>

#include "expected_screens.h"
#include "screen_check.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

TEST(Session, InstallMakeAnEntryAndRunItFromThePrompt) {
    TestPc pc;
    pc.add_drive('A');
    pc.write_program_images("A:\\");
    pc.add_drive('D');
    pc.write_file("D:\\GAMES\\MYGAME\\PLAY.EXE", "#!/bin/sh\necho \"$*\" > PLAYED.TXT\n");
    std::filesystem::permissions(pc.host_folder('D') / "GAMES" / "MYGAME" / "PLAY.EXE",
                                 std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);

    pc.type("A:\r");
    pc.type("ZORVANT\r");
    pc.wait(1);
    pc.key("Enter");  // at the installation prompt
    pc.wait(1);
    pc.type("ZORVANT MYGAME D GAMES\\MYGAME PLAY /s\r");
    pc.wait(1);
    pc.key("Enter");  // at the closing key wait of the make command
    pc.wait(1);
    pc.type("C:\r");
    pc.type("MYGAME\r");
    pc.wait(1);
    pc.type("EXIT\r");
    pc.wait(1);
    pc.boot();

    EXPECT_TRUE(pc.exists("C:\\ZORVANT\\ZORINSTL.DAT"));
    EXPECT_TRUE(pc.exists("C:\\ZORVANT\\GAMES\\GO.BAT"));
    const auto entry = pc.read_file("C:\\ZORVANT\\MYGAME.BAT");
    ASSERT_TRUE(entry.has_value());
    EXPECT_NE(entry->find(
                  "\r\nD:\r\ncd\\GAMES\\MYGAME\r\nPLAY /S\r\ncd\\\r\nC:\r\ncd\\ZORVANT\r\nGO\r\n"),
              std::string::npos);
    // The entry ran the program with its parameter in its own directory.
    EXPECT_EQ(pc.read_file("D:\\GAMES\\MYGAME\\PLAYED.TXT"), "/S\n");
}

TEST(Session, HelpEndsAtThePromptBelowTheScreen) {
    TestPc pc;
    pc.install_system();
    pc.set_current("C:\\ZORVANT");
    pc.type("zorvant help\r");
    pc.wait(1);
    Snapshot shown;
    capture(pc, shown);
    pc.type("EXIT\r");
    pc.wait(1);
    pc.boot();
    // The prompt comes back where the screen parked the cursor, and the
    // cursor shows again.
    EXPECT_TRUE(
        screen_is(shown, command_line_help(false) + ExpectedScreen{{21, {{"C:\\ZORVANT>", 7}}}}));
    EXPECT_EQ(shown.cursor_row, 21);
    EXPECT_EQ(shown.cursor_column, 12);
    EXPECT_TRUE(shown.cursor_visible);
}

}  // namespace
}  // namespace zv::test
