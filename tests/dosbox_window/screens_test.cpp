// The installation, the configuration screen and the screen saver in a
// DOSBox window, driven by X keys and the mouse, beside the emulated PC.

#include "dosbox_window/window_fixture.h"

namespace zv::test {
namespace {

TEST_F(DosBoxWindowTest, InstallationFromDriveAWaitsForAKeyThenShowsTheMenu) {
    install_from_drive_a();
}

TEST_F(DosBoxWindowTest, ConfigurationScreenDrivenByKeys) {
    drive_the_configuration_screen();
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
    end_the_saver(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Touches, ScreenSaver, ::testing::Values(false, true),
                         [](const auto& touch) { return touch.param ? "Click" : "Move"; });

}  // namespace
}  // namespace zv::test
