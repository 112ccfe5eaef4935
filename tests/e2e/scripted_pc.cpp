#include <gtest/gtest.h>

#include <filesystem>

#include "pc/host/program.h"
#include "user_pc.h"

namespace zv::e2e {

namespace fs = std::filesystem;

namespace {

// Time for the programs to finish what the last input started before the
// screen is taken; also the wait that a script must end with, since a
// script used up stops the machine at the next poll.
constexpr const char* settle = "wait 0.5";

}  // namespace

ScriptedPc::ScriptedPc(const Drives& drives) : drives_(drives) {}

void ScriptedPc::command(std::string_view line) {
    lines_.push_back("type " + std::string(line));
    lines_.push_back("key Enter");
}

void ScriptedPc::key(std::string_view name) {
    lines_.push_back("key " + std::string(name));
}

void ScriptedPc::point(int row, int column) {
    lines_.push_back("mouse " + std::to_string(row) + " " + std::to_string(column));
}

void ScriptedPc::click(int row, int column) {
    point(row, column);
    lines_.push_back("click left");
}

void ScriptedPc::wait(double seconds) {
    lines_.push_back("wait " + std::to_string(seconds));
}

Screen ScriptedPc::look() {
    lines_.push_back(settle);
    drives_.reset();
    std::string script;
    for (const std::string& line : lines_) {
        script += line + "\n";
    }
    const fs::path folder = drives_.folder();
    pc::write_host_file(folder / "SCRIPT.TXT", script);
    fs::remove(folder / "SCREEN.TXT");
    fs::remove(folder / "ATTRS.TXT");
    // An idle poll costs the machine a millisecond: the saver's minute
    // takes fewer polls, and so less of the test's time.
    std::vector<std::string> arguments = {
        "--headless", "--script",    "SCRIPT.TXT", "--clock", "12-21-2026 09:00:00",
        "--speed",    "1000",        "--timeout",  "30",      "--screen-out",
        "SCREEN.TXT", "--attrs-out", "ATTRS.TXT"};
    for (const std::string& option : drives_.options()) {
        arguments.push_back(option);
    }
    const pc::CapturedRun run = pc::capture_host_program(ZORPC_BINARY, arguments, folder);
    EXPECT_TRUE(run.run.started) << run.run.error;
    EXPECT_EQ(run.run.exit_code, 0) << run.output << "\nscript:\n" << script;
    return read_screen_files(pc::read_host_file(folder / "SCREEN.TXT"),
                             pc::read_host_file(folder / "ATTRS.TXT"));
}

Screen ScriptedPc::look_for(const std::function<bool(const Screen&)>& /*condition*/) {
    // The virtual clock makes every run the same: the screen at this step is
    // the one to judge, whatever it shows.
    return look();
}

}  // namespace zv::e2e
