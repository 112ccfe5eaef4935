#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "pc/host_program.h"
#include "user_pc.h"

namespace zv::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::map<std::string, std::string, std::less<>> tmux_key_names = {
    {"Enter", "Enter"},      {"Esc", "Escape"}, {"Space", "Space"}, {"Tab", "Tab"},
    {"Backspace", "BSpace"}, {"Up", "Up"},      {"Down", "Down"},   {"Left", "Left"},
    {"Right", "Right"},      {"Home", "Home"},  {"End", "End"},     {"PgUp", "PPage"},
    {"PgDn", "NPage"},       {"Ins", "IC"},     {"Del", "DC"},
};

// An xterm mouse report in the SGR form: button 0 is the left one, 35 a
// motion with no button down; "m" ends a release.
std::string sgr_mouse(int button, int row, int column, char final) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
           std::to_string(row) + final;
}

// A program that drains the keyboard (the menu does, before it types an
// entry's name) must not get the next input before it is done: each input
// waits until the screen has rested that long (the saver never rests, so
// not longer than the limit).
constexpr auto input_rest = 150ms;
constexpr auto input_wait_limit = 2s;

std::optional<fs::path> tmux_program() {
    for (const char* path : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
        if (access(path, X_OK) == 0) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace

TerminalPc::TerminalPc(const Drives& drives, TerminalOptions options) : options_(options) {
    const std::optional<fs::path> tmux_path = tmux_program();
    if (!tmux_path) {
        unavailable_ = "tmux is not installed";
        return;
    }
    tmux_ = *tmux_path;
    static std::atomic<int> sessions{0};
    socket_ = "zv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
    drives.reset();
    const fs::path errors = drives.folder() / "STDERR.TXT";
    const fs::path home = drives.folder() / "home";
    fs::create_directories(home);

    // The shell only sends zorpc's messages to a file; zorpc's own words
    // pass as arguments, never through it.
    // The settings come first, so that a zorpc that leaves at once leaves
    // its pane behind to be read.
    std::vector<std::string> command = {"-f", "/dev/null", "start-server"};
    for (const char* setting : {"remain-on-exit on", "status off"}) {
        const std::string text(setting);
        const std::size_t blank = text.find(' ');
        command.insert(command.end(),
                       {";", "set-option", "-g", text.substr(0, blank), text.substr(blank + 1)});
    }
    command.insert(command.end(),
                   {";", "new-session", "-d", "-x", "80", "-y", "25", "env", "TERM=xterm-256color",
                    "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "HOME=" + home.string(),
                    "XDG_DATA_HOME=" + (home / "data").string(), "sh", "-c",
                    "exec \"$0\" \"$@\" 2>>\"" + errors.string() + "\"", ZORPC_BINARY});
    for (const std::string& option : drives.options()) {
        command.push_back(option);
    }
    if (options_.virtual_clock) {
        command.insert(command.end(), {"--clock", "12-21-2026 09:00:00"});
    }
    tmux(command);
    // The window keeps its 80x25 whatever clients come and go (set before
    // the first session, this stops the server).
    tmux({"set-option", "-g", "window-size", "manual"});

    // The first prompt, or zorpc gone at once.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (tmux({"display-message", "-p", "#{pane_dead}"}).starts_with("1")) {
            ADD_FAILURE() << "zorpc left the terminal at once: " << pc::read_host_file(errors);
            unavailable_ = "zorpc did not start";
            return;
        }
        if (capture().text().find("C:\\>") != std::string::npos) {
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "zorpc showed no prompt in a terminal:\n" << capture().text();
    unavailable_ = "zorpc did not start";
}

TerminalPc::~TerminalPc() {
    if (socket_.empty()) {
        return;
    }
    std::string socket_path = tmux({"display-message", "-p", "#{socket_path}"});
    while (!socket_path.empty() && socket_path.back() == '\n') {
        socket_path.pop_back();
    }
    tmux({"kill-server"});
    if (!socket_path.empty()) {
        std::error_code ignored;
        fs::remove(socket_path, ignored);  // tmux leaves it behind
    }
}

std::string TerminalPc::tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = {"-L", socket_};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return pc::run_host_program(tmux_, all, fs::temp_directory_path(), true).output;
}

void TerminalPc::send(const std::string& text, bool literal) const {
    if (literal) {
        tmux({"send-keys", "-l", text});
    } else {
        tmux({"send-keys", text});
    }
}

Screen TerminalPc::capture() const {
    std::string text;
    int rows = 0;
    const std::string pane = tmux({"capture-pane", "-p"});
    std::size_t start = 0;
    while (rows < 25 && start <= pane.size()) {
        std::size_t end = pane.find('\n', start);
        if (end == std::string::npos) {
            end = pane.size();
        }
        text += padded_row(pane.substr(start, end - start)) + "\n";
        ++rows;
        start = end + 1;
    }
    for (; rows < 25; ++rows) {
        text += padded_row("") + "\n";
    }
    return read_screen_files(text, "");
}

void TerminalPc::command(std::string_view line) {
    settled(input_rest, input_wait_limit);
    send(std::string(line), true);
    send("Enter", false);
}

void TerminalPc::key(std::string_view name) {
    settled(input_rest, input_wait_limit);
    if (const auto known = tmux_key_names.find(name); known != tmux_key_names.end()) {
        send(known->second, false);
    } else if (name.size() > 1 && name[0] == 'F') {
        send(std::string(name), false);  // F1-F12 have the same names
    } else {
        send(std::string(name), true);
    }
}

void TerminalPc::point(int row, int column) {
    settled(input_rest, input_wait_limit);
    send(sgr_mouse(35, row, column, 'M'), true);
}

void TerminalPc::click(int row, int column) {
    point(row, column);
    send(sgr_mouse(0, row, column, 'M'), true);
    std::this_thread::sleep_for(100ms);
    send(sgr_mouse(0, row, column, 'm'), true);
}

void TerminalPc::wait(double seconds) {
    // A virtual clock races ahead while the machine idles: the look that
    // follows waits for what the time brings.
    const double real = options_.virtual_clock ? std::min(seconds, 0.2) : seconds;
    std::this_thread::sleep_for(std::chrono::duration<double>(real));
}

Screen TerminalPc::settled(std::chrono::milliseconds still,
                           std::chrono::milliseconds at_most) const {
    Screen last = capture();
    auto same_since = std::chrono::steady_clock::now();
    const auto deadline = same_since + at_most;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(25ms);
        Screen now = capture();
        if (now.rows != last.rows) {
            last = std::move(now);
            same_since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - same_since >= still) {
            break;
        }
    }
    return last;
}

Screen TerminalPc::look() {
    return settled(400ms, 10s);
}

Screen TerminalPc::look_for(const std::function<bool(const Screen&)>& condition) {
    Screen last = capture();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition(last) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        last = capture();
    }
    return last;
}

}  // namespace zv::e2e
