// Host programs on the PC's screen: real programs on a pseudo-terminal,
// their output read back from video memory.

#include "pc/host/screen_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pc/devices/keyboard_layout.h"
#include "pc/runtime/host_files.h"
#include "support/test_pc.h"

namespace zv::pc {
namespace {

namespace fs = std::filesystem;
using test::padded;

class ScreenProgramTest : public ::testing::Test {
  protected:
    ScreenProgramTest() { pc.machine().clear_screen(); }

    fs::path script(std::string_view name, std::string_view text) {
        const fs::path file = pc.host_folder('C') / name;
        write_host_file(file, text);
        fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
        return file;
    }
    void type(std::string_view text) {
        for (const char character : text) {
            pc.machine().keyboard().push(
                keystroke_for_character(static_cast<std::uint8_t>(character)));
        }
    }
    HostRun run(const fs::path& program, const std::vector<std::string>& arguments = {}) {
        return run_on_screen(pc.machine(), program, arguments, pc.host_folder('C'));
    }

    test::TestPc pc;
};

TEST_F(ScreenProgramTest, ItsOutputLandsOnThePcScreenFromTheCursorOn) {
    pc.machine().print_line("C:\\>SHOW");
    const fs::path show = script("SHOW",
                                 "#!/bin/sh\n"
                                 "printf '\\033[1;33mbright\\033[0m %s\\n' \"$1\"\n"
                                 "[ -t 0 ] && [ -t 1 ] && echo \"on a terminal: $TERM\"\n"
                                 "stty size\n"
                                 "echo its own terminal > /dev/tty\n"
                                 "echo to errors >&2\n"
                                 "exit 4\n");
    const HostRun result = run(show, {"plain words"});
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.exit_code, 4);
    EXPECT_EQ(pc.row(1), padded("C:\\>SHOW"));
    EXPECT_EQ(pc.row(2), padded("bright plain words"));
    EXPECT_EQ(pc.row_attributes(2), std::string(6, '\x0E') + std::string(74, '\x07'));
    EXPECT_EQ(pc.row(3), padded("on a terminal: xterm"));
    EXPECT_EQ(pc.row(4), padded("25 80"));
    EXPECT_EQ(pc.row(5), padded("its own terminal"));
    EXPECT_EQ(pc.row(6), padded("to errors"));
    EXPECT_EQ(pc.machine().cursor().row, 7);
    EXPECT_EQ(pc.machine().cursor().column, 1);
}

TEST_F(ScreenProgramTest, TypedKeysReachTheProgramAndWhatItLeavesStaysInTheBuffer) {
    script("ASK",
           "#!/bin/sh\n"
           "printf 'name? '\n"
           "read name\n"
           "echo \"hello $name\"\n");
    // Typed when it waits for them: at an idle poll, once it is quiet.
    pc.type("Ann\r");
    pc.wait(2);
    pc.run("C:\\ASK");
    EXPECT_EQ(pc.row(1), padded("name? Ann"));  // the terminal echoes what it reads
    EXPECT_EQ(pc.row(2), padded("hello Ann"));

    // A program that reads nothing: a line goes to its terminal, the rest
    // waits for whoever reads the keyboard next.
    const fs::path busy = script("BUSY", "#!/bin/sh\nsleep 0.3\n");
    pc.machine().clear_screen();
    type("a\rb\r");
    ASSERT_TRUE(run(busy).started);
    const std::vector<Keystroke> left = pc.keys();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].character, 'b');
    EXPECT_EQ(left[1].character, '\r');
}

TEST_F(ScreenProgramTest, AProgramThatAsksForTheMouseGetsThePcPointersClicks) {
    script("CLICKS",
           "#!/bin/sh\n"
           "stty raw -echo\n"
           "printf '\\033[?1000h\\033[?1006h'\n"
           "head -c 20 > CLICKS.TXT\n"
           "stty sane\n");
    pc.mouse_to(5, 10);
    pc.click(1);
    pc.wait(2);
    pc.run("C:\\CLICKS");
    EXPECT_EQ(read_host_file(pc.host_folder('C') / "CLICKS.TXT"), "\x1b[<0;10;5M\x1b[<0;10;5m");
}

TEST_F(ScreenProgramTest, AHaltEndsTheProgramWithWhatItStarted) {
    const fs::path hang = script("HANG",
                                 "#!/bin/sh\n"
                                 "sleep 30 &\n"
                                 "echo $! > SLEEPER\n"
                                 "echo started\n"
                                 "wait\n");
    // Then the script is used up: the machine halts at the next idle poll.
    pc.wait(0.5);
    const ProgramOutcome outcome = pc.run("C:\\HANG");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(pc.row(1), padded("started"));
    const std::string sleeper_text = read_host_file(pc.host_folder('C') / "SLEEPER");
    ASSERT_NE(sleeper_text, "");
    const pid_t sleeper = std::stoi(sleeper_text);
    // Killed: gone, or a zombie until whoever adopted it reaps it.
    const auto running = [sleeper] {
        const std::string stat = read_host_file("/proc/" + std::to_string(sleeper) + "/stat");
        const std::size_t end = stat.rfind(')');
        return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
    };
    for (int tries = 0; tries < 100 && running(); ++tries) {
        usleep(10'000);
    }
    EXPECT_FALSE(running());
}

TEST_F(ScreenProgramTest, RefusesWhatItCannotRun) {
    const fs::path text = pc.host_folder('C') / "TEXT.SH";
    write_host_file(text, "echo hi\n");
    const fs::path odd = script("ODD", "#!/nonexistent/interpreter\n");
    for (const fs::path& program : {text, odd}) {
        const HostRun result = run(program);
        EXPECT_FALSE(result.started) << program;
        EXPECT_NE(result.error, "") << program;
    }
    EXPECT_EQ(pc.row(1), padded(""));
}

}  // namespace
}  // namespace zv::pc
