// zorpc on a real terminal (a private tmux server): the user's data folder,
// typing at the prompt, EXIT, and the screen file written at exit.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pc/host/program.h"
#include "pc/runtime/host_files.h"

namespace zv::app {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> tmux_program() {
    for (const char* place : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
        if (pc::is_host_executable(place)) {
            return fs::path(place);
        }
    }
    return std::nullopt;
}

class ZorpcOnATerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        tmux_ = tmux_program();
        if (!tmux_) {
            GTEST_SKIP() << "tmux is not installed";
        }
        socket_ = (folder_.path() / "tmux.socket").string();
    }
    void TearDown() override {
        if (tmux_) {
            tmux({"kill-server"});
        }
    }

    std::string tmux(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-S", socket_});
        return pc::capture_host_program(*tmux_, arguments, folder_.path()).output;
    }

    // Waits until the pane shows the text; false after a few seconds.
    bool shows(const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            if (tmux({"capture-pane", "-p", "-t", "zorpc"}).find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    pc::TempFolder folder_;
    std::optional<fs::path> tmux_;
    std::string socket_;
};

TEST_F(ZorpcOnATerminal, BootsOnTheUsersDriveAndWritesTheScreenAtExit) {
    const fs::path data = folder_.path() / "data";
    const std::string command = "XDG_DATA_HOME='" + data.string() + "' LC_ALL=C.UTF-8 '" +
                                std::string(ZORPC_BINARY) +
                                "' --clock '12-21-2026 09:00:00' --screen-out SCREEN.TXT; "
                                "echo $? > STATUS.TXT; sleep 30";
    tmux({"new-session", "-d", "-s", "zorpc", "-x", "80", "-y", "25", "-c", folder_.path().string(),
          command});
    ASSERT_TRUE(
        shows("type A: and then ZORVANT to install it.\nIn a window of 80x24 or more: "
              "Ctrl+] quits, Ctrl+P is PrtSc, Ctrl+^ suspends.\n"))
        << tmux({"capture-pane", "-p"});
    ASSERT_TRUE(shows("C:\\>"));
    EXPECT_TRUE(fs::is_directory(data / "zorpc" / "C"));

    tmux({"send-keys", "-t", "zorpc", "-l", "ECHO TYPED HERE"});
    tmux({"send-keys", "-t", "zorpc", "Enter"});
    ASSERT_TRUE(shows("C:\\>ECHO TYPED HERE"));
    tmux({"send-keys", "-t", "zorpc", "-l", "EXIT"});
    tmux({"send-keys", "-t", "zorpc", "Enter"});
    for (int i = 0; i < 100 && !fs::exists(folder_.path() / "STATUS.TXT"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(pc::read_host_file(folder_.path() / "STATUS.TXT"), "0\n");
    const std::string screen = pc::read_host_file(folder_.path() / "SCREEN.TXT");
    EXPECT_NE(screen.find("C:\\>ECHO TYPED HERE"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\nTYPED HERE "), std::string::npos) << screen;
}

// A terminal that zorpc cannot draw on is refused with a message that says
// what works, status 1, and left in its modes: TERM unset or unknown, or a
// type that cannot place the cursor.
TEST_F(ZorpcOnATerminal, ATerminalThatCannotShowTheScreenIsRefusedSayingWhatWorks) {
    const std::string binary = ZORPC_BINARY;
    const struct {
        std::string setting;  // for env
        std::string message;
    } cases[] = {
        {"TERM=dumb",
         "zorpc: the terminal type TERM=dumb cannot place the cursor, which the PC's screen "
         "needs: run zorpc in a terminal window (TERM=xterm-256color, for one), or use "
         "--headless --script FILE\n"},
        {"-u TERM",
         "zorpc: TERM is not set: set it to your terminal's type (xterm-256color for most "
         "terminal windows), or use --headless --script FILE\n"},
        {"TERM=no-such-terminal",
         "zorpc: the terminal type TERM=no-such-terminal is not known here (no terminfo entry; "
         "the ncurses-term package has many): set TERM to your terminal's type\n"},
    };
    int session = 0;
    for (const auto& each : cases) {
        const std::string name = "refused" + std::to_string(session++);
        const std::string command = "stty -a > MODES1.TXT; env " + each.setting +
                                    " XDG_DATA_HOME='" + (folder_.path() / "data").string() +
                                    "' '" + binary +
                                    "' 2> ERRORS.TXT; echo $? > STATUS.TXT; stty -a > "
                                    "MODES2.TXT; sleep 30";
        fs::remove(folder_.path() / "STATUS.TXT");
        tmux({"new-session", "-d", "-s", name, "-x", "80", "-y", "25", "-c",
              folder_.path().string(), command});
        for (int i = 0; i < 100 && !fs::exists(folder_.path() / "MODES2.TXT"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(pc::read_host_file(folder_.path() / "STATUS.TXT"), "1\n") << each.setting;
        EXPECT_EQ(pc::read_host_file(folder_.path() / "ERRORS.TXT"), each.message);
        EXPECT_EQ(pc::read_host_file(folder_.path() / "MODES2.TXT"),
                  pc::read_host_file(folder_.path() / "MODES1.TXT"))
            << each.setting << ": the modes as they were";
        fs::remove(folder_.path() / "MODES2.TXT");
    }
}

}  // namespace
}  // namespace zv::app
