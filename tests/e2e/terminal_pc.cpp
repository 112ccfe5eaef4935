#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "pc/runtime/host_files.h"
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

// Each idle poll moves a virtual clock on by the pacing step, so the menu's
// idle minute lasts as long as that many polls take: it must last seconds,
// longer than a look at a loaded machine's terminal, and end well within a
// look's patience (look_for). At the default step an optimised build gets
// through it in a tenth of a second; an unoptimised one with the
// sanitizers takes about twenty-five times as long a poll.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr const char* virtual_poll_microseconds = "200";
#else
constexpr const char* virtual_poll_microseconds = "10";
#endif

}  // namespace

TerminalPc::TerminalPc(const Drives& drives, TerminalOptions options) : options_(options) {
    if (!test::TmuxSession::program()) {
        unavailable_ = "tmux is not installed";
        return;
    }
    drives.reset();
    const fs::path errors = drives.folder() / "STDERR.TXT";
    const fs::path home = drives.folder() / "home";
    fs::create_directories(home);

    // The shell only sends zorpc's messages to a file; zorpc's own words
    // pass as arguments, never through it.
    std::vector<std::string> command = {"HOME=" + home.string(),
                                        "XDG_DATA_HOME=" + (home / "data").string()};
    command.insert(command.end(),
                   {"sh", "-c", "exec \"$0\" \"$@\" 2>>\"" + errors.string() + "\"", ZORPC_BINARY});
    for (const std::string& option : drives.options()) {
        command.push_back(option);
    }
    if (options_.virtual_clock) {
        command.insert(command.end(),
                       {"--clock", "12-21-2026 09:00:00", "--speed", virtual_poll_microseconds});
    }
    session_ = std::make_unique<test::TmuxSession>(command, 80, options_.rows);

    // The first prompt, or zorpc gone at once.
    bool gone = false;
    const bool prompt = session_->wait_for([&](const std::string& text) {
        gone = session_->pane_format("#{pane_dead}") == "1";
        return gone || text.find("C:\\>") != std::string::npos;
    });
    if (gone) {
        ADD_FAILURE() << "zorpc left the terminal at once: " << pc::read_host_file(errors);
        unavailable_ = "zorpc did not start";
    } else if (!prompt) {
        ADD_FAILURE() << "zorpc showed no prompt in a terminal:\n" << capture().text();
        unavailable_ = "zorpc did not start";
    }
}

Screen TerminalPc::capture() const {
    Screen screen;
    const std::string pane = session_->capture();
    std::size_t start = 0;
    while (static_cast<int>(screen.rows.size()) < options_.rows && start <= pane.size()) {
        std::size_t end = pane.find('\n', start);
        if (end == std::string::npos) {
            end = pane.size();
        }
        screen.rows.push_back(padded_row(pane.substr(start, end - start)));
        start = end + 1;
    }
    screen.rows.resize(static_cast<std::size_t>(options_.rows), padded_row(""));
    if (options_.rows < 25) {
        const std::string cursor = session_->pane_format("#{cursor_flag} #{cursor_y}");
        screen.terminal_cursor_row = cursor.starts_with("1 ") ? std::stoi(cursor.substr(2)) + 1 : 0;
    }
    return screen;
}

int TerminalPc::window_row(int pc_row) const {
    if (options_.rows == 25) {
        return pc_row;
    }
    // Rows down to the lowest blank one are never folded, so they are where
    // they are on the PC; below it, which row is folded cannot be seen.
    const Screen screen = capture();
    int lowest_blank = 0;
    for (int row = 1; row <= options_.rows; ++row) {
        const bool blank = screen.rows[static_cast<std::size_t>(row - 1)].find_first_not_of(' ') ==
                           std::string::npos;
        if (blank && row != screen.terminal_cursor_row) {
            lowest_blank = row;
        }
    }
    if (pc_row > lowest_blank) {
        ADD_FAILURE() << "row " << pc_row << " lies below the screen's lowest blank row, "
                      << lowest_blank << ": the window row that shows it depends on the fold";
    }
    return pc_row;
}

void TerminalPc::command(std::string_view line) {
    settled(input_rest, input_wait_limit);
    session_->send_keys(std::string(line), true);
    session_->send_keys("Enter");
}

void TerminalPc::key(std::string_view name) {
    settled(input_rest, input_wait_limit);
    if (const auto known = tmux_key_names.find(name); known != tmux_key_names.end()) {
        session_->send_keys(known->second);
    } else if (name.size() > 1 && name[0] == 'F') {
        session_->send_keys(std::string(name));  // F1-F12 have the same names
    } else {
        session_->send_keys(std::string(name), true);
    }
}

void TerminalPc::point(int row, int column) {
    settled(input_rest, input_wait_limit);
    session_->send_keys(sgr_mouse(35, window_row(row), column, 'M'), true);
}

void TerminalPc::click(int row, int column) {
    point(row, column);
    session_->send_keys(sgr_mouse(0, window_row(row), column, 'M'), true);
    std::this_thread::sleep_for(100ms);
    session_->send_keys(sgr_mouse(0, window_row(row), column, 'm'), true);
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
