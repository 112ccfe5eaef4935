// The whole product as a user meets it, from an empty C: drive: zorpc run
// headless by script, and the same in a real terminal under tmux.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expected.h"
#include "pc/runtime/host_files.h"
#include "user_pc.h"

namespace zv::e2e {
namespace {

using Names = std::vector<std::string>;

// In a terminal window of 80x25 and of 80x24, where each screen must be the
// same but for the row folded away.
enum class Way { by_script, in_a_terminal, in_a_24_row_terminal };

class Scenario : public ::testing::TestWithParam<Way> {
  protected:
    // The PC this run plays the scenario on; nothing (and why_not_ set) when
    // it cannot here.
    std::unique_ptr<UserPc> start(TerminalOptions terminal = {}) {
        if (GetParam() == Way::by_script) {
            return std::make_unique<ScriptedPc>(drives_);
        }
        if (GetParam() == Way::in_a_24_row_terminal) {
            terminal.rows = 24;
        }
        auto pc = std::make_unique<TerminalPc>(drives_, terminal);
        if (pc->unavailable()) {
            why_not_ = *pc->unavailable();
            return nullptr;
        }
        return pc;
    }

    std::string file(std::string_view dos_path) const {
        return drives_.file(dos_path).value_or("(missing)");
    }

    Drives drives_;
    std::string why_not_;
};

const std::string cfg_without_mouse = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
const std::string cfg_with_mouse = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n";
const Names main_entries = {"CALC", "EDITOR", "GAMES", "GO", "ZORVANT"};

// What is left on the screen when the command tool has ended at row 1 or
// row 21 (the cursor parked there) and the prompt follows.
ExpectedRows prompt_at(int row) {
    return {{row, "C:\\ZORVANT>"}};
}

ExpectedRows installation_prompt() {
    return title_banner() +
           ExpectedRows{
               {7, "                    The command line =  zorvant PARAMETER"},
               {9, "                   no parameter -- this screen  \\"},
               {10, "                   HELP         -- command line  | these display"},
               {11, "                   SHOW         -- show file     | help screens"},
               {12, "                   DEL          -- deletion     /"},
               {13, "                   INSTALL      -- install/upgrade process"},
               {14, "                   CFG          -- configuration screen"},
               {21, "                            Press (A) to ABORT."},
               {23, "                  Press any other key for AUTO-INSTALLATION."},
           };
}

ExpectedRows entry_written(const std::string& name) {
    return working_banner() + ExpectedRows{
                                  {5, "Logging on to the Zorvant drive    .... [C:]"},
                                  {6, "Changing to the Zorvant directory  .... [\\ZORVANT]"},
                                  {7, "Creating your new Zorvant file     .... [" + name + ".BAT]"},
                                  {11, "DONE!"},
                                  {15, "At any DOS prompt you can type GO or GAMES"},
                                  {16, "& it will display an Zorvant MAGIC MENU"},
                                  {19, "press any key to continue"},
                              };
}

ExpectedRows settings_form(const std::string& mouse) {
    return title_banner() + ExpectedRows{
                                {10, "                           [S]ound = SOUND"},
                                {11, "                           [M]ouse = " + mouse},
                                {12, "                           [T]imer = 1 min. until saver"},
                                {13, "                           [D]one! = Quit/Save"},
                                {21, "                           Make your Selection!"},
                            };
}

ExpectedRows command_line_help() {
    const std::string dashes(77, '-');
    return {
        {1, dashes},
        {2, "                      Zorvant   COMMAND   LINE   HELP"},
        {3, dashes},
        {5, "Type - zorvant  MENUNAME DRIVE DIRNAME FILENAME P1 P2 P3 P4"},
        {7, "  [MENUNAME] ------ Name that you want in the Magic Menu"},
        {8, "                    (file to make - 8 characters max. - do not  use spaces)"},
        {9, "  [DRIVE] --------- Drive Letter Designator - C,D,E,etc."},
        {10, "                    (hard drive location - letter only - do not  use colon)"},
        {11, "  [DIRNAME] ------- Your Program's Location - Dir\\SubDir"},
        {12, "                    (dir or dir\\subdir - no backslash (\\) except at subdir)"},
        {13, "  [FILENAME] ------ Name you type which runs the Program"},
        {14, "                    (filename of your program - extension  is not required)"},
        {15, "  [P1-P4] --------- Optional Command Switches"},
        {16, "                    (/ADLIB, JOYSTICK, etc - your program may not need any)"},
        {18, "      Type  GO or GAMES from any prompt to see an Zorvant MAGIC MENU"},
        {19, "      Type  zorvant  to see all available parameters."},
    };
}

// The entries' batch files as the make command must write them.
std::string editor_batch() {
    return batch_file({"D:", "cd\\TOOLS\\EDIT", "WRITE /Q", "cd\\", "C:", "cd\\ZORVANT", "GO"});
}
std::string calc_batch() {
    return batch_file({"D:", "cd\\TOOLS\\CALC", "ADD 2 3", "cd\\", "C:", "cd\\ZORVANT", "GO"});
}

// The steps of the first scenario without its looks: installed from A:,
// with the entries EDITOR and CALC, the menu in keyboard mode on screen.
void install_with_two_entries(UserPc& pc) {
    pc.command("A:");
    pc.command("ZORVANT");
    pc.key("Enter");
    pc.command("ZORVANT EDITOR D TOOLS\\EDIT WRITE /Q");
    pc.key("Space");
    pc.command("ZORVANT CALC D TOOLS\\CALC ADD 2 3");
    pc.key("Space");
}

// The mouse switched on with the settings form: the menu in mouse mode.
void mouse_on(UserPc& pc) {
    pc.command("ZORVANT CFG");
    pc.key("M");
    pc.key("D");
}

// The menu and the prompt gone; where colours are known, nothing but
// messages on black (no pointer, no bars, no cells).
bool saver_running(const Screen& screen) {
    const std::string text = screen.text();
    if (text.find("MAGIC") != std::string::npos || text.find("C:\\") != std::string::npos) {
        return false;
    }
    for (int row = 1; row <= static_cast<int>(screen.attributes.size()); ++row) {
        for (int column = 1; column <= 80; ++column) {
            if ((screen.attribute(row, column) & 0x70) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The saver past its start, which empties the keyboard and resets the mouse
// while the screen is still blank: input sent before its first message shows
// would be lost, as it is for a user.
bool saver_showing_a_message(const Screen& screen) {
    const std::string text = screen.text();
    return saver_running(screen) && text.find_first_not_of(" \n") != std::string::npos;
}

TEST_P(Scenario, FirstInstallationFromATwoEntriesAndOneRunByTypingItsName) {
    const auto pc = start();
    if (!pc) {
        GTEST_SKIP() << why_not_;
    }
    pc->command("A:");
    pc->command("ZORVANT");
    EXPECT_TRUE(shows(pc->look(), installation_prompt()));
    EXPECT_EQ(drives_.names_in("C:\\"), Names{});

    pc->key("Enter");
    const Screen menu = pc->look();
    EXPECT_TRUE(shows(menu, menu_rows({"MAIN", {"GAMES", "GO", "ZORVANT"}, "", "C:\\ZORVANT>"})));
    if (!menu.attributes.empty()) {
        EXPECT_EQ(menu.pieces(1), title_colours("MAIN"));
        EXPECT_EQ(menu.pieces(3), grid_colours({"GAMES", "GO", "ZORVANT"}));
        EXPECT_EQ(menu.pieces(5), help_line_colours());
    }
    EXPECT_EQ(drives_.names_in("C:\\"), Names{"ZORVANT"});
    EXPECT_EQ(drives_.names_in("C:\\ZORVANT"),
              (Names{"GAMES", "GAMES.BAT", "GO.BAT", "ZOR.CFG", "ZOR.EXE", "ZORINSTL.DAT",
                     "ZORSAV.EXE", "ZORVANT.BAT", "ZORVANT.EXE"}));
    EXPECT_EQ(drives_.names_in("C:\\ZORVANT\\GAMES"), (Names{"GO.BAT", "ZORVANT.BAT"}));
    for (const char* program : {"ZORVANT.EXE", "ZOR.EXE", "ZORSAV.EXE"}) {
        EXPECT_EQ(file(std::string("C:\\ZORVANT\\") + program),
                  pc::read_host_file(distribution_disk() / program))
            << program;
    }
    EXPECT_EQ(file("C:\\ZORVANT\\ZOR.CFG"), cfg_without_mouse);
    EXPECT_EQ(file("C:\\ZORVANT\\ZORINSTL.DAT"), "Zorvant Version 4.50 installed!\r\n");
    const std::string go_batch = batch_file({"C:", "cd\\ZORVANT", "ZOR %1"});
    const std::string tool_batch =
        batch_file({"C:\\ZORVANT\\ZORVANT.EXE %1 %2 %3 %4 %5 %6 %7 %8 %9"}, true);
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\GO.BAT")), go_batch);
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\GAMES.BAT")),
              batch_file({"C:", "cd\\ZORVANT", "go GAMES"}));
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\ZORVANT.BAT")), tool_batch);
    EXPECT_EQ(file("C:\\ZORVANT\\GAMES\\GO.BAT"), file("C:\\ZORVANT\\GO.BAT"));
    EXPECT_EQ(file("C:\\ZORVANT\\GAMES\\ZORVANT.BAT"), file("C:\\ZORVANT\\ZORVANT.BAT"));

    pc->command("ZORVANT EDITOR D TOOLS\\EDIT WRITE /Q");
    EXPECT_TRUE(shows(pc->look(), entry_written("EDITOR")));
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\EDITOR.BAT")), editor_batch());

    pc->key("Space");
    EXPECT_TRUE(shows(
        pc->look(), menu_rows({"MAIN", {"EDITOR", "GAMES", "GO", "ZORVANT"}, "", "C:\\ZORVANT>"})));

    pc->command("ZORVANT CALC D TOOLS\\CALC ADD 2 3");
    EXPECT_TRUE(shows(pc->look(), entry_written("CALC")));
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\CALC.BAT")), calc_batch());
    pc->key("Space");
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, "", "C:\\ZORVANT>"})));
    EXPECT_EQ(file("D:\\TOOLS\\EDIT\\WRITE.LOG"), "(missing)");

    pc->command("GO");
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, "", "C:\\ZORVANT>"})));

    // Typed at the prompt below the menu: the entry runs its program in the
    // program's folder and comes back to the menu.
    pc->command("EDITOR");
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, "", "C:\\ZORVANT>"})));
    EXPECT_EQ(file("D:\\TOOLS\\EDIT\\WRITE.LOG"), "WRITE /Q\n");
    EXPECT_EQ(file("D:\\TOOLS\\CALC\\ADD.LOG"), "(missing)");
    EXPECT_EQ(drives_.names_in("C:\\ZORVANT\\GAMES"), (Names{"GO.BAT", "ZORVANT.BAT"}));
}

TEST_P(Scenario, TheMouseOnRunsAnEntrySwitchesMenusAndShowsTheHelpByClicks) {
    const auto pc = start();
    if (!pc) {
        GTEST_SKIP() << why_not_;
    }
    install_with_two_entries(*pc);
    pc->command("ZORVANT CFG");
    EXPECT_TRUE(shows(pc->look(), settings_form("NO MOUSE")));
    pc->key("M");
    const Screen form = pc->look();
    EXPECT_TRUE(shows(form, settings_form("MOUSE")));
    if (!form.attributes.empty()) {
        EXPECT_EQ(form.pieces(11), (std::vector<Piece>{{std::string(27, ' '), 0x07},
                                                       {"[", 0x08},
                                                       {"M", 0x0A},
                                                       {"]", 0x08},
                                                       {"ouse = ", 0x02},
                                                       {"MOUSE", 0x0A},
                                                       {std::string(38, ' '), 0x07}}));
    }
    EXPECT_EQ(file("C:\\ZORVANT\\ZOR.CFG"), cfg_without_mouse);  // not before D

    pc->key("D");
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, exit_label, ""})));
    EXPECT_EQ(file("C:\\ZORVANT\\ZOR.CFG"), cfg_with_mouse);

    // The entry under the pointer is lit and the bars say what a click does.
    pc->point(3, 13);
    const Screen lit = pc->look();
    EXPECT_TRUE(shows(lit, menu_rows({"MAIN", main_entries, run_label("EDITOR"), ""})));
    if (!lit.attributes.empty()) {
        // Black on green; the highlight's write replaced the pointer drawn
        // in its cell, as on a real driver, until the pointer moves again.
        std::vector<Piece> grid = {
            {" CALC    ", 0x1E}, {" ", 0x07}, {" EDITOR  ", 0x20}, {" ", 0x07}};
        const std::vector<Piece> rest = grid_colours({"GAMES", "GO", "ZORVANT"});
        grid.insert(grid.end(), rest.begin(), rest.begin() + 12);
        EXPECT_EQ(lit.pieces(3), grid);
        EXPECT_EQ(lit.pieces(2), bar_colours(run_label("EDITOR")));
        EXPECT_EQ(lit.pieces(4), bar_colours(run_label("EDITOR")));
    }

    // A click on the other entry runs its program, and the menu comes back.
    pc->click(3, 3);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, exit_label, ""})));
    EXPECT_EQ(file("D:\\TOOLS\\CALC\\ADD.LOG"), "ADD 2 3\n");
    EXPECT_EQ(file("D:\\TOOLS\\EDIT\\WRITE.LOG"), "(missing)");

    pc->point(3, 23);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, game_menu_label, ""})));
    pc->click(3, 23);
    const Screen games = pc->look();
    EXPECT_TRUE(shows(games, menu_rows({"GAME", {"GO", "ZORVANT"}, exit_label, ""})));
    if (!games.attributes.empty()) {
        EXPECT_EQ(games.pieces(1), title_colours("GAME"));
    }

    pc->point(3, 3);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"GAME", {"GO", "ZORVANT"}, main_menu_label, ""})));
    pc->click(3, 3);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, exit_label, ""})));

    // The entry that was only lit, and GO, whose click is the main menu again.
    pc->click(3, 13);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, exit_label, ""})));
    EXPECT_EQ(file("D:\\TOOLS\\EDIT\\WRITE.LOG"), "WRITE /Q\n");
    pc->point(3, 33);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, main_menu_label, ""})));
    pc->click(3, 33);
    EXPECT_TRUE(shows(pc->look(), menu_rows({"MAIN", main_entries, exit_label, ""})));

    pc->click(3, 43);
    EXPECT_TRUE(shows(pc->look(), command_line_help() + prompt_at(21)));

    // Two commands push the prompt onto the bottom row (a window of 24 rows
    // then leaves out the blank row above it).
    pc->command("ECHO one");
    pc->command("ECHO two");
    ExpectedRows scrolled;
    for (const ExpectedRow& row : command_line_help()) {
        if (row.row > 2) {
            scrolled.push_back({row.row - 2, row.text});
        }
    }
    EXPECT_TRUE(shows(pc->look(), scrolled + ExpectedRows{{19, "C:\\ZORVANT>ECHO one"},
                                                          {20, "one"},
                                                          {22, "C:\\ZORVANT>ECHO two"},
                                                          {23, "two"},
                                                          {25, "C:\\ZORVANT>"}}));
    EXPECT_EQ(file("D:\\TOOLS\\CALC\\ADD.LOG"), "ADD 2 3\n");
    EXPECT_EQ(file("C:\\ZORVANT\\ZOR.CFG"), cfg_with_mouse);
}

TEST_P(Scenario, DeletingOneEntryAndShowingTheOther) {
    const auto pc = start();
    if (!pc) {
        GTEST_SKIP() << why_not_;
    }
    install_with_two_entries(*pc);
    const ExpectedRows where = {{13, "on the   [C:]   drive"},
                                {14, "within the   [\\ZORVANT]   directory"}};
    pc->command("ZORVANT DEL EDITOR");
    EXPECT_TRUE(
        shows(pc->look(),
              title_banner() +
                  ExpectedRows{{11, "I have found the ZOR file named   [EDITOR.BAT]"},
                               {22, "               Press (A) to ABORT the DELETE procedure."},
                               {23, "               Press any other key to DELETE   [EDITOR]"}} +
                  where));
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\EDITOR.BAT")), editor_batch());

    pc->key("Enter");
    EXPECT_TRUE(shows(pc->look(),
                      title_banner() +
                          ExpectedRows{{11, "I have now deleted the ZOR file named   [EDITOR.BAT]"},
                                       {23, "               Press any key to continue"}} +
                          where));
    EXPECT_EQ(file("C:\\ZORVANT\\EDITOR.BAT"), "(missing)");

    pc->key("Space");
    EXPECT_TRUE(shows(pc->look(), prompt_at(1)));
    pc->command("GO");
    EXPECT_TRUE(shows(pc->look(),
                      menu_rows({"MAIN", {"CALC", "GAMES", "GO", "ZORVANT"}, "", "C:\\ZORVANT>"})));

    // The listing: the file's lines under a heading with the date and time.
    pc->command("ZORVANT SHOW CALC");
    ExpectedRows listing =
        title_banner() +
        ExpectedRows{{6, "[C:\\ZORVANT\\CALC.BAT] as of MM-DD-YYYY (HH:MM:SS)"},
                     {22, "     Press PRINT SCREEN to send a copy to your printer"},
                     {23, "     Press ENTER to continue"}};
    const std::string lines = calc_batch();
    int row = 7;
    for (std::size_t start = 0; start < lines.size(); ++row) {
        const std::size_t end = lines.find("\r\n", start);
        listing.push_back({row, lines.substr(start, end - start)});
        start = end + 2;
    }
    EXPECT_TRUE(shows(masked(pc->look()), listing));
    pc->key("x");  // only Enter leaves
    EXPECT_TRUE(shows(masked(pc->look()), listing));
    pc->key("Enter");
    EXPECT_TRUE(shows(pc->look(), prompt_at(1)));
    EXPECT_EQ(masked(drives_.file("C:\\ZORVANT\\CALC.BAT")), calc_batch());
    EXPECT_EQ(drives_.names_in("C:\\ZORVANT"),
              (Names{"CALC.BAT", "GAMES", "GAMES.BAT", "GO.BAT", "ZOR.CFG", "ZOR.EXE",
                     "ZORINSTL.DAT", "ZORSAV.EXE", "ZORVANT.BAT", "ZORVANT.EXE"}));
}

TEST_P(Scenario, TheSaverAfterAnIdleMinuteEndsByAKeyByAMoveAndByAClick) {
    const auto pc = start({.virtual_clock = true});
    if (!pc) {
        GTEST_SKIP() << why_not_;
    }
    install_with_two_entries(*pc);
    mouse_on(*pc);
    const ExpectedRows menu = menu_rows({"MAIN", main_entries, exit_label, ""});
    const auto menu_shown = [&menu](const Screen& screen) {
        return static_cast<bool>(shows(screen, menu));
    };
    EXPECT_TRUE(shows(pc->look_for(menu_shown), menu));
    if (pc->keeps_time()) {
        pc->wait(50);
        EXPECT_TRUE(shows(pc->look(), menu)) << "the saver before its minute";
    }

    // The menu reads the clock to the second, so the saver may start up to
    // a second after its minute.
    pc->wait(62);
    Screen saver = pc->look_for(saver_showing_a_message);
    EXPECT_TRUE(saver_running(saver)) << saver.text();
    pc->key("Space");
    EXPECT_TRUE(shows(pc->look_for(menu_shown), menu)) << "back by a key, which the menu never saw";

    pc->wait(62);
    saver = pc->look_for(saver_showing_a_message);
    EXPECT_TRUE(saver_running(saver)) << saver.text();
    pc->point(3, 60);
    EXPECT_TRUE(shows(pc->look_for(menu_shown), menu)) << "back by a move of the mouse";

    pc->wait(62);
    saver = pc->look_for(saver_showing_a_message);
    EXPECT_TRUE(saver_running(saver)) << saver.text();
    // The saver reset the mouse, which put the pointer in the middle of the
    // screen: a click there is no move.
    pc->click(13, 41);
    EXPECT_TRUE(shows(pc->look_for(menu_shown), menu)) << "back by a click";

    EXPECT_EQ(file("C:\\ZORVANT\\ZOR.CFG"), cfg_with_mouse);
    EXPECT_EQ(file("D:\\TOOLS\\EDIT\\WRITE.LOG"), "(missing)");
    EXPECT_EQ(file("D:\\TOOLS\\CALC\\ADD.LOG"), "(missing)");
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, Scenario,
                         ::testing::Values(Way::by_script, Way::in_a_terminal,
                                           Way::in_a_24_row_terminal),
                         [](const ::testing::TestParamInfo<Way>& way) {
                             switch (way.param) {
                                 case Way::by_script:
                                     return "HeadlessByScript";
                                 case Way::in_a_terminal:
                                     return "InATerminal";
                                 default:
                                     return "InA24RowTerminal";
                             }
                         });

}  // namespace
}  // namespace zv::e2e
