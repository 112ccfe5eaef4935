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

// CLOCKAT holds DOSBox's clock half a second before midnight, where the
// entry's header and the heading of its listing round the time up to
// 00:00:00 of the next day. The sounds go off first: the menu's chirp waits
// for ticks, and they stand still.
TEST_F(DosBoxWindowTest, AnEntryAndItsListingInTheLastHalfSecondOfADayHaveTheNextDay) {
    const auto shots =
        run_and_compare({"A:", "T:\\KEYS \\r", "ZORVANT", "T:\\KEYS SD", "CALL ZORVANT CFG",
                         "T:\\CLOCKAT 12-31-1994 23:59:59.50", "T:\\KEYS \\r",
                         "CALL ZORVANT MYGAME D GAMES\\MYGAME PLAY", "CALL ZORVANT SHOW MYGAME"},
                        {{"to continue", false, Input::none()}});
    ASSERT_EQ(shots.size(), 1u);
    const ScreenDump& listing = shots[0].screen;
    EXPECT_EQ(listing.row(6).substr(0, 52),
              "[C:\\ZORVANT\\MYGAME.BAT] as of 01-01-1995 (00:00:00) ");
    EXPECT_EQ(listing.row(10).substr(0, 44), ": **  Created by version 4.50 on 01-01-1995 ");
    EXPECT_EQ(listing.row(11).substr(0, 18), ": **  at 00:00:00 ");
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
