// zorpc itself, run as a user runs it: headless, by script.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pc/host/program.h"
#include "pc/runtime/host_files.h"

namespace zv::app {
namespace {

namespace fs = std::filesystem;

struct ZorpcRun {
    int exit_code = -1;
    std::string output;  // stdout and stderr
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

class Zorpc : public ::testing::Test {
  protected:
    void SetUp() override {
        // zorpc must never reach the real user's data folder from a test.
        home_ = folder_.path() / "home";
        fs::create_directories(home_);
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ / "data").c_str(), 1);
        drive_c_ = folder_.path() / "c";
        fs::create_directories(drive_c_);
    }

    ZorpcRun zorpc(const std::vector<std::string>& arguments) {
        const pc::CapturedRun run =
            pc::capture_host_program(ZORPC_BINARY, arguments, folder_.path());
        EXPECT_TRUE(run.run.started) << run.run.error;
        return {run.run.exit_code, run.output};
    }

    // A headless run on C: = drive_c_ with a virtual clock; the screen is
    // written to SCREEN.TXT and ATTRS.TXT in the test folder.
    ZorpcRun headless(const std::string& script, std::vector<std::string> more = {}) {
        folder_.write("SCRIPT.TXT", script);
        std::vector<std::string> arguments = {"--headless",
                                              "--script",
                                              "SCRIPT.TXT",
                                              "--drive",
                                              "C=" + drive_c_.string(),
                                              "--clock",
                                              "12-21-2026 09:00:00",
                                              "--screen-out",
                                              "SCREEN.TXT",
                                              "--attrs-out",
                                              "ATTRS.TXT"};
        if (std::ranges::find(more, "--timeout") == more.end()) {
            more.insert(more.end(), {"--timeout", "20"});
        }
        arguments.insert(arguments.end(), more.begin(), more.end());
        return zorpc(arguments);
    }

    // A "#!" script with its run bit, in folders made for it.
    void write_host_program(const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        pc::write_host_file(file, text);
        fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    }

    std::vector<std::string> screen() {
        return lines_of(pc::read_host_file(folder_.path() / "SCREEN.TXT"));
    }
    std::string screen_text() { return pc::read_host_file(folder_.path() / "SCREEN.TXT"); }

    // The first screen row that starts with the given text, or "".
    std::string row_starting(const std::string& start) {
        for (const std::string& row : screen()) {
            if (row.starts_with(start)) {
                return row;
            }
        }
        return "";
    }

    pc::TempFolder folder_;
    fs::path home_;
    fs::path drive_c_;
};

TEST_F(Zorpc, HelpDescribesEveryOptionTheScriptLanguageAndTheKeys) {
    const ZorpcRun run = zorpc({"--help"});
    EXPECT_EQ(run.exit_code, 0);
    for (const char* text :
         {"SYNOPSIS",      "DESCRIPTION",     "--drive",         "--cd",           "--run",
          "--no-mouse",    "--clock",         "--speed",         "--printer",      "--headless",
          "--script",      "--timeout",       "--screen-out",    "--attrs-out",    "--screenshot",
          "--font",        "--version",       "SCRIPTS",         "type TEXT",      "key NAME",
          "mouse ROW COL", "mouse-pixel X Y", "press BUTTON",    "release BUTTON", "click BUTTON",
          "wait SECONDS",  "screen FILE",     "screenshot FILE", "KEYS",           "PgDn",
          "F1-F12",        "--sound-out",     "--mute",          "SOUND",          "Ctrl+C",
          "PrtSc",         "EXIT STATUS",     "THE TERMINAL",    "80x24",          "Ctrl+]",
          "Ctrl+P",        "Ctrl+^",          "SIGTSTP",         "ENVIRONMENT",    "FILES",
          "SEE ALSO"}) {
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
    const ZorpcRun version = zorpc({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, "zorpc 4.50\n");
}

TEST_F(Zorpc, ABadOptionGivesOneLineAndAFailingStatus) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"--clock", "13-01-2026 09:00:00"},
        {"--clock", "02-30-2026 09:00:00"},
        {"--clock", "12-21-2026 9:00"},
        {"--drive", "C=" + (folder_.path() / "missing").string()},
        {"--drive", "1=" + drive_c_.string()},
        {"--drive", "C"},
        {"--speed", "-1"},
        {"--speed", "fast"},
        {"--timeout", "-5"},
        {"--timeout", "nan"},
        {"--timeout", "inf"},
        {"--timeout", "1e10"},
        {"--timeout", "86401"},
        {"--timeout", "5s"},
        {"--cd", "ZORVANT"},
        {"--script", "SCRIPT.TXT"},  // without --headless
        {"--headless", "--script", "NO-SUCH-SCRIPT.TXT"},
        {"--font", "NO-SUCH-FONT.PSF"},
    };
    folder_.write("SCRIPT.TXT", "key Enter\n");
    for (const auto& arguments : cases) {
        const ZorpcRun run = zorpc(arguments);
        EXPECT_NE(run.exit_code, 0) << arguments[0];
        ASSERT_EQ(lines_of(run.output).size(), 1u) << run.output;
        EXPECT_TRUE(run.output.starts_with("zorpc: ")) << run.output;
    }
}

TEST_F(Zorpc, ABadScriptLineIsNamedAndNothingRuns) {
    const ZorpcRun run = headless("type DIR\nkey Enter\nkey Enterr\n");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find("script line 3"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder_.path() / "SCREEN.TXT"));
}

// Each rough edge of the command line: a message that says what is wrong,
// and the status the manual gives (2 usage, 1 run time).
TEST_F(Zorpc, EachRoughEdgeHasAClearMessageAndItsStatus) {
    const fs::path file = folder_.write("FILE.TXT", "not a folder\n");
    const fs::path missing = folder_.path() / "missing";
    const std::string d = "D=" + drive_c_.string();
    const std::string see = " (see zorpc --help)\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--speed", "-1"},
         2,
         "zorpc: --speed: needs a whole number of microseconds from 0 to 1000000" + see},
        {{"--speed", "1000001"},
         2,
         "zorpc: --speed: needs a whole number of microseconds from 0 to 1000000" + see},
        {{"--drive", "D=" + file.string()},
         2,
         "zorpc: --drive: not a folder: " + file.string() + see},
        {{"--drive", "D=" + missing.string()},
         2,
         "zorpc: --drive: no such folder: " + missing.string() + see},
        {{"--drive", d, "--drive", "d=" + folder_.path().string()},
         2,
         "zorpc: --drive: drive D: mapped twice (" + d + ", d=" + folder_.path().string() + ")" +
             see},
        {{"--run", "ECHO \a"},
         2,
         "zorpc: --run: cannot type the control character BEL (U+0007); a Tab types Tab and a "
         "newline Enter" +
             see},
        {{"--run", "ECHO \x1b[1m"},
         2,
         "zorpc: --run: cannot type the control character ESC (U+001B); a Tab types Tab and a "
         "newline Enter" +
             see},
        {{"--run", "ECHO \xff"}, 2, "zorpc: --run: the line is not UTF-8" + see},
        {{"--run", "ECHO €"}, 2, "zorpc: --run: \"€\" has no code page 437 key" + see},
    };
    for (const auto& each : cases) {
        const ZorpcRun run = zorpc(each.arguments);
        EXPECT_EQ(run.exit_code, each.status) << each.arguments[0] << " " << each.arguments[1];
        EXPECT_EQ(run.output, each.message);
    }

    // The data folder's place is made from HOME, which names a file here.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", file.c_str(), 1);
    const ZorpcRun home = zorpc({"--drive", d});
    EXPECT_EQ(home.exit_code, 1);
    EXPECT_EQ(home.output, "zorpc: cannot make the folder " + file.string() +
                               "/.local/share/zorpc/C: Not a directory (the data folder is "
                               "$XDG_DATA_HOME/zorpc, else $HOME/.local/share/zorpc: set either "
                               "to a folder of yours)\n");
}

// --run is UTF-8, as scripts are; a Tab types Tab and a newline Enter (a
// host program reading a line gets both).
TEST_F(Zorpc, TheRunLineIsUtf8AndTypesTabsAndNewlines) {
    write_host_program(drive_c_ / "LINE.COM",
                       "#!/bin/sh\nIFS= read -r line\nprintf '%s' \"$line\" > LINE.TXT\n");
    const ZorpcRun run = headless("wait 1\n", {"--run", "CLS\nECHO h\xc3\xa9llo\nLINE\nx\ty"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> rows = screen();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "C:\\>ECHO héllo" + std::string(66, ' '));
    EXPECT_EQ(rows[1], "héllo" + std::string(75, ' '));
    EXPECT_EQ(pc::read_host_file(drive_c_ / "LINE.TXT"), "x\ty");
}

// --script - reads the script from standard input, a pipe.
TEST_F(Zorpc, AScriptFromStandardInput) {
    const pc::CapturedRun run = pc::capture_host_program(
        "/bin/sh",
        {"-c",
         "printf 'type ECHO piped in\\nkey Enter\\n' | \"$0\" --headless --drive C=\"$1\" "
         "--script - --screen-out SCREEN.TXT",
         ZORPC_BINARY, drive_c_.string()},
        folder_.path());
    EXPECT_EQ(run.run.exit_code, 0) << run.output;
    EXPECT_EQ(row_starting("piped"), "piped in" + std::string(72, ' ')) << screen_text();
}

TEST_F(Zorpc, TypedUtf8ReachesThePcAsCodePage437) {
    const ZorpcRun run = headless("type CLS\nkey Enter\ntype ECHO äx ½°\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> rows = screen();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "C:\\>ECHO äx ½°" + std::string(66, ' '));
    EXPECT_EQ(rows[1], "äx ½°" + std::string(75, ' '));
}

TEST_F(Zorpc, ListsTheDistributionDiskOnA) {
    const ZorpcRun run = headless("type A:\nkey Enter\ntype DIR\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(row_starting("ZORVANT  EXE"), "") << screen_text();
    EXPECT_NE(row_starting("ZOR      EXE"), "") << screen_text();
    EXPECT_NE(row_starting("ZORSAV   EXE"), "") << screen_text();
    EXPECT_NE(row_starting("A:\\>"), "") << screen_text();
}

TEST_F(Zorpc, ScreenFilesHaveTheExactFormat) {
    // Bytes 1, C9, CD, BB: a smiley and the top of a double box.
    pc::write_host_file(drive_c_ / "BOX.TXT", "\x01\xC9\xCD\xBB\r\n");
    const ZorpcRun run = headless("type CLS\nkey Enter\ntype TYPE BOX.TXT\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;

    const std::string text = screen_text();
    ASSERT_TRUE(text.ends_with("\n"));
    const std::vector<std::string> rows = screen();
    ASSERT_EQ(rows.size(), 25u);
    for (const std::string& row : rows) {
        EXPECT_EQ(characters(row), 80u) << row;
    }
    EXPECT_EQ(rows[0], "C:\\>TYPE BOX.TXT" + std::string(64, ' '));
    EXPECT_EQ(rows[1], "☺╔═╗" + std::string(76, ' '));

    const std::vector<std::string> attributes =
        lines_of(pc::read_host_file(folder_.path() / "ATTRS.TXT"));
    ASSERT_EQ(attributes.size(), 25u);
    for (const std::string& line : attributes) {
        ASSERT_EQ(line.size(), 160u);
        EXPECT_TRUE(std::ranges::all_of(line, [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        })) << line;
    }
    std::string grey_on_black;
    for (int i = 0; i < 80; ++i) {
        grey_on_black += "07";
    }
    EXPECT_EQ(attributes[1], grey_on_black);
}

TEST_F(Zorpc, DirThroughSortIntoAFile) {
    pc::write_host_file(drive_c_ / "BETA.TXT", "bb");
    pc::write_host_file(drive_c_ / "ALPHA.TXT", "a");
    pc::write_host_file(drive_c_ / "GAMMA.TXT", "ccc");
    const ZorpcRun run = headless("type DIR *.TXT | SORT > LIST.LST\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string listing = pc::read_host_file(drive_c_ / "LIST.LST");
    const std::size_t alpha = listing.find("ALPHA    TXT");
    const std::size_t beta = listing.find("BETA     TXT");
    const std::size_t gamma = listing.find("GAMMA    TXT");
    ASSERT_NE(alpha, std::string::npos) << listing;
    ASSERT_NE(beta, std::string::npos) << listing;
    ASSERT_NE(gamma, std::string::npos) << listing;
    EXPECT_LT(alpha, beta);
    EXPECT_LT(beta, gamma);
    EXPECT_NE(listing.find("\r\n"), std::string::npos);
}

TEST_F(Zorpc, RunsAHostProgramFromABatchFileAndComesBack) {
    write_host_program(drive_c_ / "TOOLS" / "HELLO.EXE",
                       "#!/bin/sh\n"
                       "printf '%s\\n' \"$@\" > ARGS.TXT\n"
                       "echo hello from the host\n");
    fs::create_directories(drive_c_ / "WORK");
    pc::write_host_file(drive_c_ / "RUN.BAT",
                        "@echo off\r\n"
                        "cd \\WORK\r\n"
                        "\\TOOLS\\HELLO one two;three\r\n"
                        "echo BACK IN DOS\r\n");
    const ZorpcRun run = headless("type RUN\nkey Enter\ntype ECHO AFTER\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // It ran in the host folder of the DOS current directory.
    EXPECT_EQ(pc::read_host_file(drive_c_ / "WORK" / "ARGS.TXT"), "one\ntwo;three\n");
    const std::string text = screen_text();
    const std::size_t hello = text.find("hello from the host");
    const std::size_t back = text.find("BACK IN DOS");
    const std::size_t after = text.find("C:\\WORK>ECHO AFTER");
    ASSERT_NE(hello, std::string::npos) << text;
    ASSERT_NE(back, std::string::npos) << text;
    ASSERT_NE(after, std::string::npos) << text;
    EXPECT_LT(hello, back);
    EXPECT_LT(back, after);
}

// An entry's batch file clears the screen and starts a host program: the
// PC's screen then shows that program's output alone, where the program
// put it (a full-screen program's colours and places too), and it stays
// there when the program ends.
TEST_F(Zorpc, AHostProgramAfterClsHasTheWholeScreenAndItsTextStays) {
    write_host_program(drive_c_ / "GAMES" / "SHOW.EXE",
                       "#!/bin/sh\n"
                       "echo 'first line'\n"
                       "printf '\\033[12;30H\\033[1;37;44m\\342\\224\\214 in the middle '\n"
                       "printf '\\033[0m\\033[20;1Hname? '\n"
                       "read name\n"
                       "echo \"hello $name\"\n");
    pc::write_host_file(drive_c_ / "ENTRY.BAT",
                        "@echo off\r\n"
                        "cls\r\n"
                        "\\GAMES\\SHOW\r\n");
    const ZorpcRun run = headless(
        "type ECHO EARLIER OUTPUT\nkey Enter\ntype ENTRY\nkey Enter\nwait 1\n"
        "type Ann\nkey Enter\nwait 1\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> rows = screen();
    ASSERT_EQ(rows.size(), 25u) << screen_text();
    EXPECT_EQ(screen_text().find("EARLIER"), std::string::npos) << screen_text();
    EXPECT_EQ(rows[0], std::string("first line") + std::string(70, ' '));
    EXPECT_TRUE(rows[11].starts_with(std::string(29, ' ') + "┌ in the middle  ")) << rows[11];
    for (int row = 1; row < 11; ++row) {
        EXPECT_EQ(rows[static_cast<std::size_t>(row)], std::string(80, ' ')) << row;
    }
    EXPECT_EQ(rows[19], "name? Ann" + std::string(71, ' '));
    EXPECT_EQ(rows[20], "hello Ann" + std::string(71, ' '));
    const std::vector<std::string> attributes =
        lines_of(pc::read_host_file(folder_.path() / "ATTRS.TXT"));
    ASSERT_EQ(attributes.size(), 25u);
    EXPECT_EQ(attributes[11].substr(56, 6), "071F1F");  // white on blue from column 30
}

TEST_F(Zorpc, AutoexecRunsThenTheRunLineThenTheScript) {
    pc::write_host_file(drive_c_ / "AUTOEXEC.BAT", "@echo off\r\necho AUTOEXEC RAN\r\n");
    const ZorpcRun run = headless("type ECHO FROM SCRIPT\nkey Enter\n", {"--run", "ECHO FROM RUN"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string text = screen_text();
    const std::size_t autoexec = text.find("AUTOEXEC RAN");
    const std::size_t from_run = text.find("C:\\>ECHO FROM RUN");
    const std::size_t from_script = text.find("C:\\>ECHO FROM SCRIPT");
    ASSERT_NE(autoexec, std::string::npos) << text;
    ASSERT_NE(from_run, std::string::npos) << text;
    ASSERT_NE(from_script, std::string::npos) << text;
    EXPECT_LT(autoexec, from_run);
    EXPECT_LT(from_run, from_script);
}

TEST_F(Zorpc, StartsWhereCdSaysAndSaysHowToInstall) {
    fs::create_directories(drive_c_ / "GAMES" / "DOOM");
    const ZorpcRun run = headless("", {"--cd", "C:\\GAMES\\DOOM"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::vector<std::string> rows = screen();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_NE(screen_text().find("type A: and then ZORVANT"), std::string::npos) << screen_text();
    EXPECT_NE(row_starting("C:\\GAMES\\DOOM>"), "") << screen_text();

    fs::create_directories(drive_c_ / "ZORVANT");
    const ZorpcRun installed = headless("");
    EXPECT_EQ(installed.exit_code, 0) << installed.output;
    EXPECT_EQ(screen_text().find("ZORVANT"), std::string::npos) << screen_text();
    EXPECT_NE(row_starting("C:\\>"), "") << screen_text();

    const ZorpcRun missing = headless("", {"--cd", "C:\\NOWHERE"});
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.output.find("NOWHERE"), std::string::npos) << missing.output;
}

TEST_F(Zorpc, AReadOnlyDriveKeepsItsFiles) {
    const fs::path floppy = folder_.path() / "floppy";
    folder_.write("floppy/KEEP.TXT", "keep");
    pc::write_host_file(drive_c_ / "X.TXT", "x");
    const ZorpcRun run =
        headless("type DEL A:\\KEEP.TXT\nkey Enter\ntype COPY C:\\X.TXT A:\\\nkey Enter\n",
                 {"--drive", "A=" + floppy.string() + ":ro"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(pc::read_host_file(floppy / "KEEP.TXT"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(floppy), fs::directory_iterator()), 1);
}

TEST_F(Zorpc, HeadlessNeverTouchesTheUsersDataFolder) {
    const ZorpcRun run = zorpc({"--headless", "--clock", "12-21-2026 09:00:00", "--screen-out",
                                "SCREEN.TXT", "--run", "ECHO HELLO > C:\\HELLO.TXT"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_FALSE(fs::exists(home_ / "data"));
    EXPECT_FALSE(fs::exists(home_ / ".local"));
    EXPECT_NE(row_starting("C:\\>ECHO HELLO"), "") << screen_text();
}

TEST_F(Zorpc, PrintScreenAppendsToThePrinterFile) {
    const ZorpcRun run =
        headless("type ECHO PAPER\nkey Enter\nkey PrtSc\n", {"--printer", "PRINTER.TXT"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string printed = pc::read_host_file(folder_.path() / "PRINTER.TXT");
    EXPECT_NE(printed.find("C:\\>ECHO PAPER"), std::string::npos) << printed;
    EXPECT_EQ(screen_text().find("PrtSc"), std::string::npos);
}

TEST_F(Zorpc, ScreenLinesWriteTheScreenMidScript) {
    const ZorpcRun run =
        headless("type ECHO FIRST\nkey Enter\nscreen MID.TXT\ntype CLS\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string middle = pc::read_host_file(folder_.path() / "MID.TXT");
    EXPECT_NE(middle.find("C:\\>ECHO FIRST"), std::string::npos) << middle;
    EXPECT_EQ(screen_text().find("FIRST"), std::string::npos);
    EXPECT_EQ(lines_of(middle).size(), 25u);
}

TEST_F(Zorpc, AScriptUsedUpInAPauseStopsThere) {
    pc::write_host_file(drive_c_ / "HOLD.BAT",
                        "@echo off\r\necho BEFORE\r\npause\r\necho AFTER\r\n");
    const ZorpcRun run = headless("type HOLD\nkey Enter\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(row_starting("Press any key to continue"), "") << screen_text();
    EXPECT_EQ(screen_text().find("AFTER"), std::string::npos) << screen_text();
}

TEST_F(Zorpc, ScreenshotsArePicturesOfTheScreenMidScriptAndAtExit) {
    const ZorpcRun run = headless(
        "type CLS\nkey Enter\ntype ECHO PICTURE\nkey Enter\nscreenshot MID.html\n"
        "type CLS\nkey Enter\n",
        {"--screenshot", "END.png"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    const std::string middle = pc::read_host_file(folder_.path() / "MID.html");
    EXPECT_NE(middle.find(">C:\\&gt;ECHO PICTURE   "), std::string::npos) << middle;

    const std::string png = pc::read_host_file(folder_.path() / "END.png");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0) << image.message;
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 400u);
    image.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    // After CLS only the prompt's "C:\>" is drawn, on the first row.
    const auto lit = [&](int top, int bottom) {
        return std::count_if(pixels.begin() + top * 640, pixels.begin() + bottom * 640,
                             [](std::uint8_t pixel) { return pixel != 0; });
    };
    EXPECT_GT(lit(0, 16), 0);
    EXPECT_EQ(lit(16, 400), 0);

    const ZorpcRun unwritable =
        headless("", {"--screenshot", (folder_.path() / "missing" / "END.png").string()});
    EXPECT_EQ(unwritable.exit_code, 1);
    EXPECT_NE(unwritable.output.find("missing"), std::string::npos) << unwritable.output;
}

TEST_F(Zorpc, APngScreenshotWithoutAUsableFontFailsAndHtmlStillWorks) {
    // No console font in the data folders: none is built in.
    const fs::path no_fonts = folder_.path() / "share";
    fs::create_directories(no_fonts);
    const char* data_dirs = getenv("XDG_DATA_DIRS");
    const std::string old_data_dirs = data_dirs != nullptr ? data_dirs : "";
    setenv("XDG_DATA_DIRS", no_fonts.c_str(), 1);
    const ZorpcRun none = headless("type ECHO PICTURE\nkey Enter\nscreenshot MID.html\n",
                                   {"--screenshot", "END.png"});
    setenv("XDG_DATA_DIRS", old_data_dirs.c_str(), 1);  // empty: the defaults
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(none.output,
              "zorpc: PNG screenshots need a VGA console font: install Debian's console-data, or "
              "give --font FILE\n");
    EXPECT_FALSE(fs::exists(folder_.path() / "END.png"));
    EXPECT_NE(pc::read_host_file(folder_.path() / "MID.html").find(">C:\\&gt;ECHO PICTURE   "),
              std::string::npos);
    EXPECT_EQ(screen().size(), 25u);  // the other screen files are written

    // A script line that fails stops the run there, naming the file.
    folder_.write("BROKEN.PSF", "\x36\x04\x02\x10");
    const ZorpcRun broken =
        headless("screenshot MID.png\ntype ECHO LATER\nkey Enter\n", {"--font", "BROKEN.PSF"});
    EXPECT_EQ(broken.exit_code, 1);
    EXPECT_EQ(lines_of(broken.output).size(), 1u) << broken.output;
    EXPECT_NE(broken.output.find((folder_.path() / "BROKEN.PSF").string()), std::string::npos)
        << broken.output;
    EXPECT_FALSE(fs::exists(folder_.path() / "MID.png"));
    EXPECT_EQ(screen_text().find("LATER"), std::string::npos);
}

TEST_F(Zorpc, AScriptThatEndsInAWaitStopsThere) {
    const ZorpcRun run = headless("type ECHO WAITING\nkey Enter\nwait 30\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(row_starting("WAITING"), "") << screen_text();
}

TEST_F(Zorpc, TheTimeoutStopsARunThatTakesTooLong) {
    // On the real clock a long wait is a real one: the timeout ends it at a poll.
    folder_.write("SCRIPT.TXT", "wait 600\n");
    const ZorpcRun polling =
        zorpc({"--headless", "--script", "SCRIPT.TXT", "--drive", "C=" + drive_c_.string(),
               "--timeout", "1", "--screen-out", "SCREEN.TXT"});
    EXPECT_EQ(polling.exit_code, 1);
    EXPECT_EQ(polling.output, "zorpc: timed out after 1 seconds\n");
    EXPECT_EQ(screen().size(), 25u);  // still written

    // A host program that takes too long: it is ended with the run.
    write_host_program(drive_c_ / "SLEEP.EXE", "#!/bin/sh\nsleep 30\necho still here > LATE.TXT\n");
    const ZorpcRun stuck = headless("wait 600\n", {"--run", "SLEEP", "--timeout", "1"});
    EXPECT_EQ(stuck.exit_code, 1);
    EXPECT_NE(stuck.output.find("timed out after 1 seconds"), std::string::npos) << stuck.output;
    EXPECT_FALSE(fs::exists(drive_c_ / "LATE.TXT"));
}

TEST_F(Zorpc, AScriptIsAFileOrAPipeReadWithBounds) {
    // A device is refused before anything is read; so is a line too long.
    const struct {
        std::string script;
        std::string message;
    } refused[] = {
        {"/dev/zero", "not a regular file or a pipe"},
        {"LONG.TXT", "line 2 is longer than 65536 bytes"},
    };
    folder_.write("LONG.TXT", "key Enter\ntype " + std::string(70000, 'x') + "\n");
    for (const auto& c : refused) {
        const ZorpcRun run = zorpc({"--headless", "--script", c.script, "--timeout", "20"});
        EXPECT_EQ(run.exit_code, 1) << c.script;
        EXPECT_EQ(run.output,
                  "zorpc: cannot read the script " +
                      (c.script.front() == '/' ? c.script : (folder_.path() / c.script).string()) +
                      ": " + c.message + "\n");
    }

    // A pipe is read to its end.
    const fs::path fifo = folder_.path() / "SCRIPT.FIFO";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        const std::string text = "type ECHO FROM A PIPE\nkey Enter\n";
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
    });
    const ZorpcRun piped =
        zorpc({"--headless", "--script", fifo.string(), "--drive", "C=" + drive_c_.string(),
               "--timeout", "20", "--screen-out", "SCREEN.TXT"});
    writer.join();
    EXPECT_EQ(piped.exit_code, 0) << piped.output;
    EXPECT_NE(row_starting("FROM A PIPE"), "") << screen_text();
}

TEST_F(Zorpc, TheTimeoutCoversAScriptPipeThatNeverEnds) {
    // Held open here for writing, the pipe never ends; the watchdog is armed
    // before the script is read.
    const fs::path fifo = folder_.path() / "ENDLESS.FIFO";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int held = open(fifo.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    const ZorpcRun run = zorpc({"--headless", "--script", fifo.string(), "--timeout", "1"});
    close(held);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("timed out after 1 seconds"), std::string::npos) << run.output;
}

TEST_F(Zorpc, TheLargestTimeoutIsADay) {
    const ZorpcRun run = headless("type ECHO DONE\nkey Enter\n", {"--timeout", "86400"});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(row_starting("DONE"), "") << screen_text();
}

}  // namespace
}  // namespace zv::app
