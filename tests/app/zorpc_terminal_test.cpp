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
    ASSERT_TRUE(shows("type A: and then ZORVANT")) << tmux({"capture-pane", "-p"});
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

}  // namespace
}  // namespace zv::app
