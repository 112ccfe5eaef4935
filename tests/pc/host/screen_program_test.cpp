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

// Each character as the key that types it (CR: Enter).
std::vector<PassedInput> keys_of(std::string_view text) {
    std::vector<PassedInput> keys;
    for (const char character : text) {
        Keystroke key = keystroke_for_character(static_cast<std::uint8_t>(character));
        if (character == '\r') {
            key_by_name("Enter", key);
        }
        keys.push_back({PassedInput::Kind::key, key});
    }
    return keys;
}

// A front end that hands the input past the BIOS buffer at the first poll
// that finds a host program taking it, as the terminal does with a paste.
class PassingFrontEnd final : public FrontEnd {
  public:
    explicit PassingFrontEnd(std::vector<PassedInput> input) : input_(std::move(input)) {}
    void on_poll(Machine& machine) override { on_busy(machine); }
    void on_busy(Machine& machine) override {
        if (PassThroughInput* program = machine.pass_through(); program != nullptr) {
            program->insert(program->end(), input_.begin(), input_.end());
            input_.clear();
        }
    }

  private:
    std::vector<PassedInput> input_;
};

std::string characters(const std::vector<Keystroke>& keys) {
    std::string text;
    for (const Keystroke& key : keys) {
        text += static_cast<char>(key.character);
    }
    return text;
}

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
    HostRun run_passing(const fs::path& program, std::vector<PassedInput> input) {
        PassingFrontEnd front_end(std::move(input));
        pc.machine().set_front_end(&front_end);
        const HostRun result = run(program);
        pc.machine().set_front_end(nullptr);
        return result;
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

    // A program that reads nothing: what its terminal was given and what
    // was not given yet wait for whoever reads the keyboard next.
    const fs::path busy = script("BUSY", "#!/bin/sh\nsleep 0.3\n");
    pc.machine().clear_screen();
    type("a\rb\r");
    ASSERT_TRUE(run(busy).started);
    EXPECT_EQ(characters(pc.keys()), "a\rb\r");
}

// Input the PC's terminal hands past the BIOS buffer (a paste, keys typed
// while the program runs) reaches the program whole and in order, a paste
// bracketed when it asks for that; the BIOS buffer is not used.
TEST_F(ScreenProgramTest, InputPassedByTheBufferReachesTheProgramWhole) {
    // 1,000 bytes: lines of every printable character, a tab, the host keys'
    // control characters and a letter outside ASCII.
    std::string typed;
    std::string received;
    for (int line = 0; typed.size() < 990; ++line) {
        for (int column = 0; column < 40; ++column) {
            const char character = static_cast<char>(' ' + (line * 40 + column) % 95);
            typed += character;
            received += character;
        }
        typed += line % 3 == 0 ? "\t\x1d\x10" : "\x82  ";
        received += line % 3 == 0 ? "\t\x1d\x10" : "\xc3\xa9  ";
        typed += "\r";
        received += "\n";
    }
    std::vector<PassedInput> paste = {{PassedInput::Kind::paste_start, {}}};
    for (const PassedInput& key : keys_of(typed)) {
        paste.push_back(key);
    }
    paste.push_back({PassedInput::Kind::paste_end, {}});
    for (const PassedInput& key : keys_of("\r\x04")) {  // a line of its own, then the end
        paste.push_back(key);
    }
    struct Case {
        std::string_view program;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"#!/bin/sh\ncat > PASTE.TXT\n", received + "\n"},
        {"#!/bin/sh\nprintf '\\033[?2004h'\ncat > PASTE.TXT\n",
         "\x1b[200~" + received + "\x1b[201~\n"},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(run_passing(script("CAT", test.program), paste).started);
        EXPECT_EQ(read_host_file(pc.host_folder('C') / "PASTE.TXT"), test.file) << test.program;
        EXPECT_EQ(pc.keys().size(), 0u);
        EXPECT_EQ(pc.machine().pass_through(), nullptr);
    }
}

// What the program has not read when it ends goes to the BIOS buffer as
// type-ahead does, as far as the buffer's 15 keys go.
TEST_F(ScreenProgramTest, WhatItLeavesUnreadGoesBackAsTypeAhead) {
    const fs::path one_line = script("ONE", "#!/bin/sh\nread line\necho \"$line\" > LINE.TXT\n");
    ASSERT_TRUE(run_passing(one_line, keys_of("one\rtwo\rabcdefghijklmnopq\r")).started);
    EXPECT_EQ(read_host_file(pc.host_folder('C') / "LINE.TXT"), "one\n");
    EXPECT_EQ(characters(pc.keys()), "two\rabcdefghijk");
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
