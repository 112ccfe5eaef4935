// A menu of DOS programs, as a new user makes and uses one: an entry made
// with ZORVANT for a DOS program on drive D:, a click on it in the menu, the
// program run in DOSBox, and the menu back when it ends.

#include <gtest/gtest.h>

#include "dosbox_fixture.h"
#include "zor/menu_pc.h"

namespace zv::test {
namespace {

TEST(DosboxMenu, AClickedEntryRunsItsDosProgramAndTheMenuComesBack) {
    if (!pc::dosbox_installed()) {
        GTEST_SKIP() << "dosbox is not installed";
    }
    const pc::HeadlessDosbox headless;
    TestPc pc;
    pc.install_system(cfg_mouse);
    pc.add_drive('D');
    pc.write_file("D:\\GAMES\\MYGAME\\WRITE.COM", pc::write_args_com);

    pc.type("ZORVANT MYGAME D GAMES\\MYGAME WRITE one\r");
    pc.wait(8);
    pc.key("Enter");  // past DONE!
    let_menu_come_up(pc);
    pc.then([](pc::Machine& machine) {
        EXPECT_EQ(machine.row_text(1), title_text("MAIN"));
        EXPECT_EQ(machine.row_text(3).substr(21, 6), "MYGAME") << "third, after GAMES and GO";
    });
    pc.mouse_to(3, 23);
    pc.wait(0.05);
    hand_click(pc, 1);
    pc.wait(2);
    bool menu_back = false;
    pc.then([&menu_back](pc::Machine& machine) {
        menu_back = machine.row_text(1) == title_text("MAIN") && machine.mouse().pointer_shown();
    });
    pc.boot();

    EXPECT_EQ(pc.read_file("D:\\GAMES\\MYGAME\\ARGS.TXT"), " ONE");
    EXPECT_TRUE(menu_back);
    EXPECT_EQ(current_directory(pc), "C:\\ZORVANT");
}

}  // namespace
}  // namespace zv::test
