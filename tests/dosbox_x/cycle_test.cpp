// The whole cycle on DOSBox-X beside the emulated PC.

#include "dosbox_x/dosbox_x_fixture.h"

namespace zv::test {
namespace {

TEST_F(DosBoxXTest, InstallationFromDriveAWaitsForAKeyThenShowsTheMenu) {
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

}  // namespace
}  // namespace zv::test
