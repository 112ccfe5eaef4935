// The CFG form: the opening values, the keys, the mouse without a driver,
// the file written only at D, and the menu program started afterwards.

#include <gtest/gtest.h>

#include "menu_probe.h"
#include "screen_check.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

const char* const cfg_path = "C:\\ZORVANT\\ZOR.CFG";

TestPcOptions with_mouse(bool mouse) {
    TestPcOptions options;
    options.mouse_driver = mouse;
    return options;
}

// Holds a PC that starts in the menu directory with the given ZOR.CFG text and a replaced menu
// program, so that menu_started can tell whether and where the menu was started. The tests queue
// waits, captures and keys first; these play while the tool runs, so a captured screen can be
// checked once the run has returned.
struct Cfg {
    explicit Cfg(const std::string& cfg, bool mouse = true) : pc(with_mouse(mouse)) {
        pc.install_system(cfg);
        replace_menu_program(pc);
        pc.set_current("C:\\ZORVANT");
    }
    // Presses the keys in order, the form's screen captured before each.
    void press(const std::vector<std::string>& keys) {
        // The vector gets its full size first because the captures are written into its elements
        // later, during the run, and growing it in between would move them.
        shots.assign(keys.size(), Snapshot{});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            pc.wait(2);
            capture(pc, shots[i]);
            pc.key(keys[i]);
        }
        outcome = pc.run("zorvant", " cfg");
    }
    TestPc pc;
    std::vector<Snapshot> shots;
    pc::ProgramOutcome outcome;
};

// The value begins in column 38 because the bracketed letter takes columns 28 to 30 and a text
// such as "ound = " the seven from 31 to 37. An empty delay stands for a Timer row without a
// value, as for 12 in the file.
ExpectedScreen form(const std::string& sound, const std::string& mouse, const std::string& delay) {
    ExpectedScreen screen =
        title_banner() +
        ExpectedScreen{
            {10, {{"[", 8, 0, 28}, {"S", 11}, {"]", 8}, {"ound = ", 3}, {sound, 11, 0, 38}}},
            {11, {{"[", 8, 0, 28}, {"M", 10}, {"]", 8}, {"ouse = ", 2}, {mouse, 10, 0, 38}}},
            {12, {{"[", 8, 0, 28}, {"T", 13}, {"]", 8}, {"imer = ", 5}, {delay, 13, 0, 38}}},
            {13, {{"[", 8, 0, 28}, {"D", 7}, {"]", 8}, {"one! = Quit/Save", 15}}},
            {21, {{"Make your Selection!", 14, 0, 28}}},
        };
    return screen;
}

TEST(ConfigurationScreen, TheFormAsItOpensAndDAtOnceNormalisesTheFile) {
    Cfg run("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n 3\r\n");
    run.press({"D"});
    EXPECT_TRUE(screen_is(run.shots[0], form("SOUND", "MOUSE", "3 min. until saver")));
    EXPECT_EQ(run.shots[0].cursor_row, 21);
    EXPECT_EQ(run.shots[0].cursor_column, 1);
    EXPECT_FALSE(run.shots[0].cursor_visible);
    // The blank before the 3 is gone although no key touched the timer: D writes the value as the
    // form holds it, not the line as it was read.
    EXPECT_EQ(run.pc.read_file(cfg_path), "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n3\r\n");
    // Then the menu program, from a cleared screen.
    EXPECT_EQ(menu_started(run.pc), "C:\\ZORVANT");
    EXPECT_TRUE(screen_is(snapshot(run.pc.machine()), {}));
}

// NO SOUND must match exactly, so small letters or a trailing blank count as SOUND. The delay is
// cut to a whole number, 3.6 to 3; 12 and 13 are kept though the form shows no text for them,
// while -1, 14 and a word become 0.
TEST(ConfigurationScreen, OpeningValues) {
    const struct {
        const char* sound_line;
        const char* delay_line;
        const char* sound_shown;
        const char* delay_shown;
        const char* sound_written;
        const char* delay_written;
    } cases[] = {
        {"NO SOUND", "0", "NO SOUND", "0 min. (DISABLED)", "NO SOUND", "0"},
        {"no sound", "9", "SOUND", "9 min. (MAXIMUM!)", "SOUND", "9"},
        {"NO SOUND ", "3.6", "SOUND", "3 min. until saver", "SOUND", "3"},
        {"LOUD", "12", "SOUND", "", "SOUND", "12"},
        {"SOUND", "13", "SOUND", "", "SOUND", "13"},
        {"SOUND", "-1", "SOUND", "0 min. (DISABLED)", "SOUND", "0"},
        {"SOUND", "14", "SOUND", "0 min. (DISABLED)", "SOUND", "0"},
        {"SOUND", "often", "SOUND", "0 min. (DISABLED)", "SOUND", "0"},
        {"SOUND", "-0.5", "SOUND", "0 min. (DISABLED)", "SOUND", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sound_line) + " / " + c.delay_line);
        Cfg run(std::string("D\r\nMENUS\r\n") + c.sound_line + "\r\nNO MOUSE\r\n" + c.delay_line +
                "\r\n");
        run.press({"d"});
        EXPECT_TRUE(screen_is(run.shots[0], form(c.sound_shown, "NO MOUSE", c.delay_shown)));
        EXPECT_EQ(run.pc.read_file(cfg_path), std::string("D\r\nMENUS\r\n") + c.sound_written +
                                                  "\r\nNO MOUSE\r\n" + c.delay_written + "\r\n");
    }
}

TEST(ConfigurationScreen, EachKeyStepsItsSettingAndOthersOnlyRedraw) {
    Cfg run("C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n8\r\nEXTRA LINE\r\n");
    // A shot is taken before its key, so shots[i] shows the effect of keys[i - 1]: shots[1]
    // follows s, shots[3] the first t, and shots[5] to shots[8] follow Enter, Esc, F1 and x.
    run.press({"s", "M", "t", "T", "Enter", "Esc", "F1", "x", "S", "m", "D"});
    EXPECT_TRUE(screen_is(run.shots[1], form("NO SOUND", "NO MOUSE", "8 min. until saver")));
    EXPECT_TRUE(screen_is(run.shots[2], form("NO SOUND", "MOUSE", "8 min. until saver")));
    EXPECT_TRUE(screen_is(run.shots[3], form("NO SOUND", "MOUSE", "9 min. (MAXIMUM!)")));
    EXPECT_TRUE(screen_is(run.shots[4], form("NO SOUND", "MOUSE", "0 min. (DISABLED)")));
    for (int i = 5; i <= 8; ++i) {
        EXPECT_TRUE(screen_is(run.shots[i], form("NO SOUND", "MOUSE", "0 min. (DISABLED)"))) << i;
    }
    EXPECT_TRUE(screen_is(run.shots[10], form("SOUND", "NO MOUSE", "0 min. (DISABLED)")));
    // The extra line is dropped.
    EXPECT_EQ(run.pc.read_file(cfg_path), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n0\r\n");
}

TEST(ConfigurationScreen, TenTimesTComesBackAndAFileValueAboveNineGoesToZero) {
    // The timer steps through the ten values 0 to 9 and wraps, so ten presses from 4 give 5, 6, 7,
    // 8, 9, 0, 1, 2, 3 and 4 again.
    for (const char* start : {"0", "4", "9"}) {
        SCOPED_TRACE(start);
        Cfg run(std::string("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n") + start + "\r\n");
        run.press({"T", "T", "T", "T", "T", "T", "T", "T", "T", "T", "D"});
        EXPECT_EQ(run.pc.read_file(cfg_path),
                  std::string("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n") + start + "\r\n");
    }
    // From 12 the step is straight to 0, not on to 13, although 13 is kept when read from the
    // file.
    Cfg run("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n12\r\n");
    run.press({"T", "D"});
    EXPECT_TRUE(screen_is(run.shots[1], form("SOUND", "MOUSE", "0 min. (DISABLED)")));
    EXPECT_EQ(run.pc.read_file(cfg_path), "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n0\r\n");
}

// An unknown word counts as off when M is pressed, so one press gives MOUSE; until then it is
// shown as it stands.
TEST(ConfigurationScreen, AnyOtherMouseWordIsShownAndMTurnsItOn) {
    Cfg run("C\r\nZORVANT\r\nSOUND\r\nJOYSTICK\r\n1\r\n");
    run.press({"M", "D"});
    EXPECT_TRUE(screen_is(run.shots[0], form("SOUND", "JOYSTICK", "1 min. until saver")));
    EXPECT_EQ(run.pc.read_file(cfg_path), "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
}

TEST(ConfigurationScreen, WithoutADriverTheMouseCannotBeSwitchedOn) {
    Cfg run("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n", false);
    Snapshot opened;
    Snapshot in_pause;
    // The three captures fall 2 seconds into the run, 0.3 seconds after M, and 3 seconds later,
    // when the pause is over and the setting has settled on NO MOUSE.
    run.pc.wait(2);
    capture(run.pc, opened);
    run.pc.key("M");
    run.pc.wait(0.3);  // past the beep, into the one-second pause
    capture(run.pc, in_pause);
    run.pc.wait(3);
    Snapshot after;
    capture(run.pc, after);
    run.pc.key("D");
    // The script has not played yet, so the beep for M falls after this count.
    const std::size_t beeps_before = run.pc.sounds().size();
    run.pc.run("zorvant", " CFG");
    EXPECT_TRUE(screen_is(opened, form("SOUND", "MOUSE NOT FOUND", "1 min. until saver")));
    EXPECT_TRUE(screen_is(in_pause, form("SOUND", "MOUSE NOT FOUND!!", "1 min. until saver")));
    EXPECT_TRUE(screen_is(after, form("SOUND", "NO MOUSE", "1 min. until saver")));
    EXPECT_EQ(run.pc.sounds().size(), beeps_before + 1);
    EXPECT_EQ(run.pc.read_file(cfg_path), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
}

TEST(ConfigurationScreen, AKeyDuringTheMousePauseIsTheNextChoice) {
    Cfg run("C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n", false);
    run.pc.key("M");
    run.pc.key("S");  // arrives in the pause, ends it, and is then taken
    run.pc.key("D");
    run.pc.wait(5);  // the script must outlast the run
    const double started = run.pc.machine().elapsed_seconds();
    run.pc.run("zorvant", " CFG");
    // A full pause takes a second by itself, so a run below 0.9 seconds shows that S cut it short;
    // NO SOUND in the file shows that S was not lost.
    EXPECT_LT(run.pc.machine().elapsed_seconds() - started, 0.9);
    EXPECT_EQ(run.pc.read_file(cfg_path), "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n1\r\n");
}

TEST(ConfigurationScreen, NothingIsWrittenBeforeD) {
    const std::string cfg = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n 3\r\n";
    Cfg run(cfg);
    run.pc.key("S");
    run.pc.key("T");
    run.pc.wait(5);  // the events end here, with the form still open
    run.pc.run("zorvant", " CFG");
    // Even a write without changed settings would show here, since it would turn " 3" into "3".
    EXPECT_EQ(run.pc.read_file(cfg_path), cfg);
    EXPECT_EQ(menu_started(run.pc), std::nullopt);
}

}  // namespace
}  // namespace zv::test
