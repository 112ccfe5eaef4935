// DEL and SHOW: usage, not found, confirmation, deletion, the listing, and
// names that must not reach outside the menu directory.

#include <gtest/gtest.h>

#include "expected_screens.h"
#include "screen_check.h"
#include "support/test_pc.h"

namespace zv::test {
namespace {

// Counts the beeps the PC has recorded so far, leaving out other kinds of sound. The total goes on
// over several runs, so a test compares it with a count taken before its own run.
std::size_t beeps(TestPc& pc) {
    std::size_t count = 0;
    for (const pc::SoundEvent& sound : pc.sounds()) {
        count += sound.kind == pc::SoundEvent::Kind::beep ? 1 : 0;
    }
    return count;
}

const std::string entry_bytes = "@echo off\r\nD:\r\ncd\\GAMES\r\nPLAY\r\n";

// A PC with MYGAME in the main menu directory, which is also the current one. A test may call run
// several times on it: files and sounds carry over from one run to the next, while shots and
// outcome are replaced.
struct EntryCommand : ::testing::Test {
    EntryCommand() {
        pc.install_system();
        pc.write_file("C:\\ZORVANT\\MYGAME.BAT", entry_bytes);
        pc.set_current("C:\\ZORVANT");
    }
    // Answers each key wait after letting its pauses pass, capturing the
    // screen of each wait first.
    void run(const std::string& tail, const std::vector<std::string>& answers) {
        shots.assign(answers.size(), Snapshot{});
        for (std::size_t i = 0; i < answers.size(); ++i) {
            pc.wait(10);
            capture(pc, shots[i]);
            pc.key(answers[i]);
        }
        pc.wait(30);  // for the pauses of a screen without a key wait
        outcome = pc.run("zorvant", tail);
    }
    // The run ended by itself: the screen cleared, no wait left unanswered.
    ::testing::AssertionResult ended_cleared() {
        // A message means that the run did not end by itself, for example because the keys ran out
        // at a wait; it goes into the failure text.
        if (!outcome.message.empty()) {
            return ::testing::AssertionFailure() << outcome.message;
        }
        return screen_is(snapshot(pc.machine()), {});
    }
    TestPc pc;
    std::vector<Snapshot> shots;
    pc::ProgramOutcome outcome;
};

// The second line of the explanation is indented by 11 more, the width of "BATNAME ", "--" and one
// blank (8 + 2 + 1), so it starts under the word The. With DEL's indent of 19 that is after 30
// blanks, with SHOW's 20 after 31.
ExpectedScreen usage(const std::string& word, const std::string& purpose, int indent) {
    return title_banner() +
           ExpectedScreen{
               {10,
                {{"       You may " + purpose + " ZOR files with the following command line", 7}}},
               {12, {{"       ", 7}, {"zorvant " + word, 14}, {" BATNAME", 6}}},
               {14,
                {{repeated(indent, ' '), 7},
                 {"BATNAME ", 6},
                 {"--", 7},
                 {" The ZOR BATNAME you want to " + purpose, 15}}},
               {15, {{repeated(indent + 11, ' ') + "from your current set of ZOR files.", 7}}},
               {21, {{"               Press any key to continue", 15}}},
           };
}

// Rows 13 and 14: the closing words stand apart in white except on the
// confirmation.
ExpectedScreen place(const std::string& drive, const std::string& directory, bool words_apart) {
    // Set apart, drive and directory are pieces of their own in colour 15; otherwise they belong
    // to the piece before them, in 7. Callers pass C and ZORVANT\GAMES, as the colon and the
    // leading backslash are added here.
    if (words_apart) {
        return {
            {13, {{"on the   [", 7}, {drive + ":", 14}, {"]   ", 7}, {"drive", 15}}},
            {14, {{"within the   [", 7}, {"\\" + directory, 14}, {"]   ", 7}, {"directory", 15}}},
        };
    }
    return {
        {13, {{"on the   [", 7}, {drive + ":", 14}, {"]   drive", 7}}},
        {14, {{"within the   [", 7}, {"\\" + directory, 14}, {"]   directory", 7}}},
    };
}

// .BAT is added to the name as typed, so a name that already ends in it shows the extension twice:
// X.BAT appears as X.BAT.BAT.
ExpectedScreen not_found(const std::string& name, const std::string& directory = "ZORVANT",
                         const std::string& drive = "C") {
    return title_banner() +
           ExpectedScreen{{11,
                           {{"I ", 7},
                            {"COULD NOT", 15},
                            {" find the ZOR file named   [", 7},
                            {name + ".BAT", 14},
                            {"]", 7}}}} +
           place(drive, directory, true) +
           ExpectedScreen{
               {17, {{"Please re-check the name of your ZOR file", 7}}},
               {19, {{"Make sure you have typed an existing ZOR file name", 7}}},
               {22, {{"press any key to continue", 15}}},
           };
}

// The name is expected in capitals even when typed small, as with mygame, and stands twice: with
// .BAT in row 11 and without it in row 23.
ExpectedScreen confirmation(const std::string& name, const std::string& directory = "ZORVANT",
                            const std::string& drive = "C") {
    return title_banner() +
           ExpectedScreen{
               {11, {{"I have found the ZOR file named   [", 7}, {name + ".BAT", 14}, {"]", 7}}}} +
           place(drive, directory, false) +
           ExpectedScreen{
               {22,
                {{"               Press (", 7},
                 {"A", 15},
                 {") to ", 7},
                 {"ABORT", 15},
                 {" the DELETE procedure.", 7}}},
               {23,
                {{"               Press ", 7},
                 {"any other key to DELETE   ", 15},
                 {"[", 7},
                 {name, 14},
                 {"]", 7}}},
           };
}

ExpectedScreen deleted(const std::string& name, const std::string& directory = "ZORVANT",
                       const std::string& drive = "C") {
    return title_banner() +
           ExpectedScreen{{11,
                           {{"I have now ", 7},
                            {"deleted", 15},
                            {" the ZOR file named   [", 7},
                            {name + ".BAT", 14},
                            {"]", 7}}}} +
           place(drive, directory, true) +
           ExpectedScreen{{23, {{"               Press any key to continue", 15}}}};
}

TEST_F(EntryCommand, NoNameShowsTheUsage) {
    const struct {
        const char* tail;
        ExpectedScreen screen;
    } cases[] = {
        {" DEL", usage("DEL", "delete", 19)},
        {" del  MYGAME", usage("DEL", "delete", 19)},  // two blanks: word 2 is empty
        {" SHOW", usage("SHOW", "display", 20)},
        {" Show  MYGAME", usage("SHOW", "display", 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        // One answer is enough, as the usage waits for a key once and the run is then over. MYGAME
        // after two blanks is not taken as the name, so the entry survives.
        run(c.tail, {"a"});
        EXPECT_TRUE(screen_is(shots[0], c.screen));
        // Not parked: the cursor stays below row 15's gap.
        EXPECT_EQ(shots[0].cursor_row, 20);
        EXPECT_TRUE(shots[0].cursor_visible);
        EXPECT_TRUE(ended_cleared());
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), entry_bytes);
    }
}

TEST_F(EntryCommand, DeleteAfterAnyKeyButA) {
    for (const char* answer : {"Enter", "Esc", "F1", "Up", "x"}) {
        SCOPED_TRACE(answer);
        // The round before has deleted the entry, so it is written anew.
        pc.write_file("C:\\ZORVANT\\MYGAME.BAT", entry_bytes);
        run(" DEL mygame", {answer, "Enter"});
        EXPECT_TRUE(screen_is(shots[0], confirmation("MYGAME")));
        EXPECT_EQ(shots[0].cursor_row, 21);
        EXPECT_FALSE(shots[0].cursor_visible);
        EXPECT_TRUE(screen_is(shots[1], deleted("MYGAME")));
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\MYGAME.BAT"));
        EXPECT_TRUE(ended_cleared());
    }
}

TEST_F(EntryCommand, AnEntryDosWillNotDeleteEndsOnTheAdvice) {
    // The entry is made undeletable from outside, by taking the owner's write permission from the
    // host file behind it.
    std::filesystem::permissions(pc.host_folder('C') / "ZORVANT" / "MYGAME.BAT",
                                 std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    run(" DEL MYGAME", {"Enter"});
    EXPECT_TRUE(screen_is(shots[0], confirmation("MYGAME")));
    // The advice waits for no key, so there is no capture for it: it is what remains on the screen
    // when the run has ended.
    EXPECT_TRUE(screen_is(snapshot(pc.machine()), reinstall_advice(false)));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), entry_bytes);
}

TEST_F(EntryCommand, AOrSmallAAbortsWithoutAFurtherScreen) {
    for (const char* answer : {"a", "A"}) {
        SCOPED_TRACE(answer);
        run(" DEL MYGAME", {answer});
        EXPECT_TRUE(screen_is(shots[0], confirmation("MYGAME")));
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), entry_bytes);
        // With one key queued, a further screen waiting for a key would leave a message and fail
        // here.
        EXPECT_TRUE(ended_cleared());
    }
}

TEST_F(EntryCommand, AnEmptyEntryIsNotFoundAndStays) {
    // A file of no bytes counts as missing for both commands, yet DEL must not remove it.
    pc.write_file("C:\\ZORVANT\\EMPTY.BAT", "");
    for (const char* command : {" DEL EMPTY", " SHOW EMPTY"}) {
        SCOPED_TRACE(command);
        const std::size_t beeps_before = beeps(pc);
        run(command, {"Enter"});
        EXPECT_TRUE(screen_is(shots[0], not_found("EMPTY")));
        EXPECT_EQ(shots[0].cursor_row, 21);
        EXPECT_EQ(beeps(pc), beeps_before + 2);
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\EMPTY.BAT"), "");
        EXPECT_TRUE(ended_cleared());
    }
}

TEST_F(EntryCommand, OnlyTheMenuDirectoryOfTheRunIsSearched) {
    // DOOM is in the game directory and MYGAME in the main one, so a search that fell back on the
    // other directory would find an entry where none is expected.
    pc.write_file("C:\\ZORVANT\\GAMES\\DOOM.BAT", entry_bytes);
    // From the main menu directory the game entry is not there...
    run(" DEL DOOM", {"Enter"});
    EXPECT_TRUE(screen_is(shots[0], not_found("DOOM")));
    // ...nor is the main entry from the game directory.
    pc.set_current("C:\\ZORVANT\\GAMES");
    run(" SHOW MYGAME", {"Enter"});
    EXPECT_TRUE(screen_is(shots[0], not_found("MYGAME", "ZORVANT\\GAMES")));
    run(" DEL DOOM", {"x", "Enter"});
    EXPECT_TRUE(screen_is(shots[0], confirmation("DOOM", "ZORVANT\\GAMES")));
    EXPECT_TRUE(screen_is(shots[1], deleted("DOOM", "ZORVANT\\GAMES")));
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\GAMES\\DOOM.BAT"));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), entry_bytes);
}

TEST_F(EntryCommand, BelowTheGameDirectoryTheMainMenuIsUsed) {
    pc.make_directory("C:\\ZORVANT\\GAMES\\OLD");
    pc.set_current("C:\\ZORVANT\\GAMES\\OLD");
    // MYGAME lies in C:\ZORVANT, two levels above the current directory, and is found there: a
    // folder below GAMES does not count as the game menu.
    run(" DEL MYGAME", {"a"});
    EXPECT_TRUE(screen_is(shots[0], confirmation("MYGAME")));
}

TEST_F(EntryCommand, TheDirectoryTextComesFromZorCfg) {
    // E and MENUS change the words on the screen but not the search: the entry in C:\ZORVANT is
    // still the one that is found.
    pc.write_file("C:\\ZORVANT\\ZOR.CFG", "E\r\nMENUS\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    run(" DEL MYGAME", {"a"});
    EXPECT_TRUE(screen_is(shots[0], confirmation("MYGAME", "MENUS", "E")));
}

TEST_F(EntryCommand, AKeyDuringAPauseAnswersTheFinalWait) {
    pc.key("x");
    pc.wait(1);  // far shorter than the two pauses: the key ended them
    outcome = pc.run("zorvant", " DEL NOSUCH");
    // Had the pause used up the key, the final wait would have had no answer and the run would not
    // have ended by itself.
    EXPECT_TRUE(ended_cleared());
}

TEST_F(EntryCommand, NamesWithWildcardsOrPathsAreNotFound) {
    pc.write_file("C:\\X.BAT", entry_bytes);
    pc.write_file("C:\\ZORVANT\\GAMES\\X.BAT", entry_bytes);
    // The wildcards would match MYGAME if they were expanded. Used as plain paths, ..\X and \X
    // would lead to the X.BAT in the root, and GAMES\X and GAMES/X to the one in the game
    // directory.
    for (const char* name : {"*", "MY*", "MYGAM?", "..\\X", "\\X", "C:X", "GAMES\\X", "GAMES/X"}) {
        for (const char* command : {"DEL", "SHOW"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            // Enter also confirms a deletion, so a name that got through to DEL would cost a file
            // and fail the checks below.
            run(std::string(" ") + command + " " + name, {"Enter", "Enter"});
            EXPECT_TRUE(screen_is(shots[0], not_found(name)));
            EXPECT_EQ(pc.read_file("C:\\X.BAT"), entry_bytes);
            EXPECT_EQ(pc.read_file("C:\\ZORVANT\\GAMES\\X.BAT"), entry_bytes);
            EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), entry_bytes);
        }
    }
}

TEST_F(EntryCommand, ANameWithAnExtensionNamesNoFile) {
    pc.write_file("C:\\ZORVANT\\X.BAT", entry_bytes);
    run(" DEL X.BAT", {"Enter"});
    EXPECT_TRUE(screen_is(shots[0], not_found("X.BAT")));
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\X.BAT"), entry_bytes);
}

// The time is the one at which the fixture's clock starts, so this fits a listing shown before the
// clock has moved.
ExpectedScreen listing_heading(const std::string& path) {
    return title_banner() +
           ExpectedScreen{
               {6, {{"[", 7}, {path, 14}, {"] as of ", 7}, {"12-21-2026 (09:00:00)", 7}}}};
}

TEST_F(EntryCommand, ShowListsTheEntryUnderTheHeadingUntilEnter) {
    // Keys other than Enter do nothing, A included.
    pc.key("a");
    pc.key("x");
    pc.key("Esc");
    pc.key("F1");
    // The four keys above are queued ahead of the wait and capture that run adds, so a capture
    // still showing the listing means they did not end it.
    run(" show mygame", {"Enter"});
    // The entry's four lines fill rows 7 to 10 under the heading in row 6, and the prompt follows
    // after one empty row.
    EXPECT_TRUE(
        screen_is(shots[0], listing_heading("C:\\ZORVANT\\MYGAME.BAT") +
                                ExpectedScreen{
                                    {7, {{"@echo off", 7}}},
                                    {8, {{"D:", 7}}},
                                    {9, {{"cd\\GAMES", 7}}},
                                    {10, {{"PLAY", 7}}},
                                    {12,
                                     {{"     Press PRINT SCREEN to send a copy to your "
                                       "printer",
                                       7}}},
                                    {13, {{"     Press ", 7}, {"ENTER", 15}, {" to continue", 7}}},
                                }));
    EXPECT_EQ(shots[0].cursor_row, 21);
    EXPECT_FALSE(shots[0].cursor_visible);
    EXPECT_TRUE(ended_cleared());
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), entry_bytes);
}

TEST_F(EntryCommand, ALongEntryScrollsTheBannerAway) {
    std::string bytes;
    for (int line = 1; line <= 30; ++line) {
        bytes += "LINE " + std::string(line < 10 ? "0" : "") + std::to_string(line) + "\r\n";
    }
    pc.write_file("C:\\ZORVANT\\GAMES\\LONG.BAT", bytes);
    pc.set_current("C:\\ZORVANT\\GAMES");
    run(" SHOW LONG", {"Enter"});
    ExpectedScreen screen;
    for (int line = 10; line <= 30; ++line) {
        screen.push_back({line - 9, {{"LINE " + std::to_string(line), 7}}});
    }
    screen.push_back({23, {{"     Press PRINT SCREEN to send a copy to your printer", 7}}});
    screen.push_back({24, {{"     Press ", 7}, {"ENTER", 15}, {" to continue", 7}}});
    EXPECT_TRUE(screen_is(shots[0], screen));
}

}  // namespace
}  // namespace zv::test
