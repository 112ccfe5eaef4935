// The menu's start-up: the choice of the menu, the drive and directory it
// leaves current, and its reading of ZOR.CFG.

#include <gtest/gtest.h>

#include "menu_pc.h"

namespace zv::test {
namespace {

TEST(MenuStartUp, WordAndStartDirectoryChooseTheMenu) {
    struct Case {
        const char* tail;
        const char* start;
        const char* menu;  // "" for the error box
    } cases[] = {
        {"", "C:\\ZORVANT", "MAIN"},
        {" GAMES", "C:\\ZORVANT", "GAME"},
        {" games", "C:\\ZORVANT", "GAME"},
        {" GaMeS", "C:\\ZORVANT", "GAME"},
        {"   GAMES  ", "C:\\ZORVANT", "GAME"},
        {"", "C:\\ZORVANT\\GAMES", "GAME"},
        {" FOO", "C:\\ZORVANT\\GAMES", "GAME"},
        {" FOO", "C:\\ZORVANT", "MAIN"},
        {" GAMESX", "C:\\ZORVANT", "MAIN"},
        {" ABCDEFGH", "C:\\ZORVANT", "MAIN"},
        {" ABCDEFGHI", "C:\\ZORVANT", ""},
        {" GAMES EXTRA WORDS", "C:\\", "GAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tail '") + c.tail + "' in " + c.start);
        TestPc pc;
        pc.install_system(cfg_keyboard);
        add_entry(pc, "C:\\ZORVANT\\GAMES", "DOOM");
        pc.set_current(c.start);
        run_unattended(pc, c.tail);
        if (std::string(c.menu).empty()) {
            EXPECT_EQ(pc.text(7, 11, 58),
                      " ***          AN ERROR HAS BEEN ENCOUNTERED!          *** ");
            continue;
        }
        EXPECT_EQ(pc.row(1), title_text(c.menu));
        const bool game = std::string(c.menu) == "GAME";
        EXPECT_EQ(pc.text(3, 1, 9), game ? " DOOM    " : " GAMES   ");
        EXPECT_EQ(current_directory(pc), game ? "C:\\ZORVANT\\GAMES" : "C:\\ZORVANT");
    }
}

TEST(MenuStartUp, FromAnotherDriveTheMenuDirectoryOfDriveCBecomesCurrent) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    pc.add_drive('D');
    pc.make_directory("D:\\WORK");
    pc.set_current("D:\\WORK");
    run_unattended(pc);
    EXPECT_EQ(pc.row(1), title_text("MAIN"));
    EXPECT_EQ(current_directory(pc), "C:\\ZORVANT");
}

TEST(MenuStartUp, NoListingFileIsLeftBehind) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    run_unattended(pc);
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR_DIR.ZO$"));
    run_unattended(pc, " GAMES");
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GAMES\\ZOR_DIR.ZO$"));
}

TEST(MenuConfiguration, RewrittenOnlyWhenNoMouseDriverAnswers) {
    struct Case {
        const char* read;
        bool driver;
        const char* after;  // the file after the run
    } cases[] = {
        // With a driver the file is never touched.
        {"C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n", true,
         "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n"},
        {"D\r\nOTHER\r\nSOUND\r\nMOUSE\r\n-1\r\nEXTRA\r\n", true,
         "D\r\nOTHER\r\nSOUND\r\nMOUSE\r\n-1\r\nEXTRA\r\n"},
        // Without one it is written anew: C and ZORVANT, NO MOUSE for MOUSE,
        // 0 for a delay out of range, extra lines dropped.
        {"C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n", false,
         "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n"},
        {"C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n", false,
         "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n0\r\n"},
        {"D\r\nOTHER\r\nNO SOUND \r\nMOUSE \r\n-1\r\nEXTRA\r\n", false,
         "C\r\nZORVANT\r\nNO SOUND \r\nMOUSE \r\n0\r\n"},
        {"C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\nX\r\n", false,
         "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\nX\r\n"},
        {"C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1.5\r\n", false,
         "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1.5\r\n"},
        {"C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n9\r\n", false,
         "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read) + (c.driver ? " with a driver" : " without a driver"));
        TestPcOptions options;
        options.mouse_driver = c.driver;
        TestPc pc(options);
        pc.install_system(c.read);
        run_unattended(pc);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), c.after);
        EXPECT_EQ(pc.row(1), title_text("MAIN"));
    }
}

TEST(MenuConfiguration, OnlyExactlyMouseWithADriverStartsThePointer) {
    struct Case {
        const char* mouse;
        bool driver;
        bool pointer;
    } cases[] = {{"MOUSE", true, true},
                 {"MOUSE ", true, false},
                 {"mouse", true, false},
                 {"NO MOUSE", true, false},
                 {"MOUSE", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mouse line '") + c.mouse + "'" + (c.driver ? "" : ", no driver"));
        TestPcOptions options;
        options.mouse_driver = c.driver;
        TestPc pc(options);
        pc.install_system("C\r\nZORVANT\r\nSOUND\r\n" + std::string(c.mouse) + "\r\n1\r\n");
        bool pointer_seen = false;
        let_menu_come_up(pc);
        pc.then([&](pc::Machine& machine) { pointer_seen = machine.mouse().pointer_shown(); });
        run_unattended(pc);
        EXPECT_EQ(pointer_seen, c.pointer);
        // Keyboard mode draws no bars.
        EXPECT_EQ(pc.text(2, 27, 27) != std::string(27, ' '), c.pointer);
    }
}

}  // namespace
}  // namespace zv::test
