// Clicks and keys in the main menu in a DOSBox window and on the emulated PC:
// a left click runs what it points at or ends the menu, a middle or a right
// click does nothing, a key ends the menu.

#include "dosbox_window/window_fixture.h"

namespace zv::test {
namespace {

// The pointer off every entry, then onto the place.
std::vector<Step> pointer_onto(const Input& place) {
    return {{exit_label, false, pointer_in_cell(2, 60, 0, 0)}, {"", false, place}};
}

std::vector<Step> then(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

const Input on_mygame = pointer_in_cell(3, 23, 3, 2);

TEST_F(DosBoxWindowTest, ALeftClickOnAnEntryRunsItsBatchFileAndComesBackToTheMenu) {
    const auto shots = run_and_compare(
        menu_with_mouse,
        then(pointer_onto(on_mygame), {
                                          {"", false, Input::click("left"), false},
                                          {exit_label, false, pointer_in_cell(3, 3, 3, 2)},
                                      }));
    EXPECT_EQ(file_on_both('D', "GAMES\\MYGAME\\ARGS.TXT"), "/S\r\n");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[2].screen.row(2).substr(26, 27), "**    GO TO GAME MENU    **");
}

struct MenuSwitch {
    const char* name;
    int column;         // of the entry in row 3
    const char* title;  // the menu that comes: its title bar
};

const MenuSwitch menu_switches[] = {
    {"Go", 13, "        ***  Zorvant  MAGIC  MAIN  MENU  ***"},
    {"Games", 3, "        ***  Zorvant  MAGIC  GAME  MENU  ***"},
};

class ALeftClickOnAMenuEntry : public DosBoxWindowTest,
                               public ::testing::WithParamInterface<MenuSwitch> {};

TEST_P(ALeftClickOnAMenuEntry, ShowsThatMenu) {
    const MenuSwitch& entry = GetParam();
    const std::string title = std::string(entry.title).substr(29, 10);  // "MAIN  MENU"
    const auto shots =
        run_and_compare(menu_with_mouse, then(pointer_onto(pointer_in_cell(3, entry.column, 3, 2)),
                                              {
                                                  {"", false, Input::click("left"), false},
                                                  {title, false, pointer_in_cell(2, 60, 0, 0)},
                                              }));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[2].screen.row(1).substr(0, 44), entry.title);
    EXPECT_TRUE(shows(shots[2].screen, exit_label));
}

INSTANTIATE_TEST_SUITE_P(Entries, ALeftClickOnAMenuEntry, ::testing::ValuesIn(menu_switches),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(DosBoxWindowTest, ALeftClickOnZorvantShowsTheHelp) {
    const auto shots = run_and_compare(menu_with_mouse,
                                       then(pointer_onto(pointer_in_cell(3, 33, 3, 2)),
                                            {
                                                {"", false, Input::click("left"), false},
                                                {"MAIN  MENU", true, Input::none(), true, true, 20},
                                            }));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_FALSE(shows(shots[2].screen, exit_label));
}

struct EndingPlace {
    const char* name;
    int row, column, dx;  // dx: a pixel that DOSBox's window can give
};

const EndingPlace ending_places[] = {
    {"BlankCell", 3, 45, 4},
    {"FreeColumn", 3, 20, 3},
    {"Bar", 2, 30, 3},
};

class ALeftClickThatEndsTheMenu : public DosBoxWindowTest,
                                  public ::testing::WithParamInterface<EndingPlace> {};

TEST_P(ALeftClickThatEndsTheMenu, LeavesTheMenuWithoutTheBarsAndTypesNothing) {
    const EndingPlace& place = GetParam();
    const auto shots = run_and_compare(
        menu_with_mouse, then(pointer_onto(pointer_in_cell(place.row, place.column, place.dx, 2)),
                              {
                                  {"", false, Input::click("left"), false},
                                  {exit_label, true, Input::none()},
                              }));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[2].screen.row(3).substr(0, 38), " GAMES     GO        MYGAME    ZORVANT");
    EXPECT_EQ(shots[2].screen.row(2), std::string(80, ' '));
    EXPECT_FALSE(file_on_both('D', "GAMES\\MYGAME\\ARGS.TXT").has_value());
}

INSTANTIATE_TEST_SUITE_P(Places, ALeftClickThatEndsTheMenu, ::testing::ValuesIn(ending_places),
                         [](const auto& place) { return std::string(place.param.name); });

class AnotherButton : public DosBoxWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnotherButton, DoesNothing) {
    const auto shots = run_and_compare(
        menu_with_mouse, then(pointer_onto(on_mygame), {
                                                           {"", false, Input::click(GetParam())},
                                                       }));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1].screen.bytes, shots[2].screen.bytes);
    EXPECT_EQ(shots[2].screen.row(2).substr(26, 27), "** Click - RUN  MYGAME   **");
}

INSTANTIATE_TEST_SUITE_P(Buttons, AnotherButton, ::testing::Values("middle", "right"));

TEST_F(DosBoxWindowTest, AKeyEndsTheMenuWithTheBarsErased) {
    const auto shots = run_and_compare(
        menu_with_mouse, then(pointer_onto(on_mygame), {
                                                           {"", false, Input::key("x", "x")},
                                                       }));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[2].screen.row(2), std::string(80, ' '));
    EXPECT_EQ(shots[2].screen.row_attributes(3).substr(20, 9), std::string(9, '\x1E'));
}

}  // namespace
}  // namespace zv::test
