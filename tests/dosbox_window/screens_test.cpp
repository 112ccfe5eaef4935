// The installation, the configuration screen and the screen saver in a
// DOSBox window, driven by X keys and the mouse, beside the emulated PC.

#include "dosbox_window/window_fixture.h"

namespace zv::test {
namespace {

TEST_F(DosBoxWindowTest, InstallationFromDriveAWaitsForAKeyThenShowsTheMenu) {
    const auto shots =
        run_and_compare({"A:", "ZORVANT"}, {
                                               {"AUTO-INSTALLATION.", false, Input::none()},
                                               {"", false, Input::key("Return", "Enter"), false},
                                               {"MAIN  MENU", false, Input::none()},
                                           });
    EXPECT_EQ(file_on_both('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].screen.row(3).substr(0, 28), " GAMES     GO        ZORVANT");
}

TEST_F(DosBoxWindowTest, ConfigurationScreenDrivenByKeys) {
    const auto shots = run_and_compare({"A:", "T:\\KEYS \\r", "ZORVANT", "CALL ZORVANT CFG"},
                                       {
                                           {"Make your Selection!", false, Input::none()},
                                           {"", false, Input::key("m", "m")},
                                           {"", false, Input::key("t", "t")},
                                           {"", false, Input::key("s", "s")},
                                           {"", false, Input::key("d", "d"), false},
                                           {exit_label, false, pointer_in_cell(2, 60, 0, 0)},
                                       });
    EXPECT_EQ(file_on_both('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nNO SOUND\r\nMOUSE\r\n2\r\n");
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_TRUE(shows(shots[1].screen, "ouse = MOUSE"));
}

class ScreenSaver : public DosBoxWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenSaver, EndsAtAMoveOrAClickAndStartsTheMenu) {
    const bool click = GetParam();
    std::vector<std::string> commands = menu_with_mouse;
    commands.push_back("C:\\ZORVANT\\ZORSAV");
    Step touch{"", false, Input::click("left"), false};
    if (!click) {
        touch = {"", false, pointer_in_cell(6, 6, 0, 0), false, false};
    }
    const auto shots =
        run_and_compare(commands, {
                                      {exit_label, false, Input::key("x", "x"), false},
                                      {"MAGIC", true, Input::none(), false},
                                      touch,
                                      {exit_label, false, Input::none()},
                                      {"", false, pointer_in_cell(2, 60, 0, 0)},
                                  });
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].screen.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
}

INSTANTIATE_TEST_SUITE_P(Touches, ScreenSaver, ::testing::Values(false, true),
                         [](const auto& touch) { return touch.param ? "Click" : "Move"; });

}  // namespace
}  // namespace zv::test
