/*
 * Drives a private tmux server by running the tmux program once for each request. The constructor
 * starts the server with the command in its window, and the other methods send their requests
 * through tmux(), which adds the socket name and hands the line to run_program(). Waiting is done
 * by polling: wait_for() captures the pane again and again until a condition holds or the time is
 * up. The destructor ends the server and removes its socket.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

extern char** environ;

namespace zv::test {

// Reads the child's output through a pipe until its end, then reaps the child. The exit status is
// dropped, so a caller can tell a failure only by what the output holds.
std::string run_program(const std::vector<std::string>& argv, bool want_output) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (want_output) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // The actions run in the order they were added: standard output is already a copy of the write
    // end, so the child can drop both original descriptors.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading, or read would never report the end of
    // the pipe.
    close(fds[1]);
    std::string output;
    char buffer[4096];
    // After a failed spawn nothing is read. Without wanted output the child holds no write end, so
    // the first read ends the loop.
    for (ssize_t got; spawned == 0 && (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (spawned == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return output;
}

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
    // The process id keeps test programs running side by side apart, the counter the sessions
    // within one: "zvterm-4711-0", then "zvterm-4711-1".
    static std::atomic<int> sessions{0};
    socket_ = "zvterm-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
    // The server this starts lives on: it must not hold an output pipe open.
    tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(columns), "-y",
          std::to_string(rows), "env", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
          "sh", "-c", command},
         false);
    // The window keeps the size asked for, whatever clients come and go.
    tmux({"set-option", "-g", "window-size", "manual"});
    // A pane whose command has ended stays, so its last screen can still be captured.
    tmux({"set-option", "-g", "remain-on-exit", "on"});
}

TmuxSession::~TmuxSession() {
    // The path must be asked for while the server still runs to answer.
    std::string socket_path = pane_format("#{socket_path}");
    tmux({"kill-server"});
    if (!socket_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(socket_path, ignored);  // tmux leaves it behind
    }
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments, bool output) {
    std::vector<std::string> argv = {"tmux", "-L", socket_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_program(argv, output);
}

std::string TmuxSession::capture(bool with_escapes) {
    std::vector<std::string> arguments = {"capture-pane", "-p"};
    if (with_escapes) {
        arguments.push_back("-e");
        return tmux(arguments);
    }
    // Blanks in colour count as contents for tmux; as text they are none.
    std::string text = tmux(arguments);
    std::string trimmed;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        // On a line of blanks only, find_last_not_of gives npos; adding 1 wraps to 0 and the whole
        // line is erased. "ab  " is cut from position 2.
        line.erase(line.find_last_not_of(' ') + 1);
        trimmed += line;
        if (end == std::string::npos) {
            break;
        }
        trimmed += '\n';
        start = end + 1;
    }
    return trimmed;
}

void TmuxSession::send_keys(const std::string& keys, bool literal) {
    std::vector<std::string> arguments = {"send-keys"};
    if (literal) {
        arguments.push_back("-l");
    }
    arguments.push_back(keys);
    tmux(arguments);
}

void TmuxSession::resize(int columns, int rows) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::pane_format(const std::string& format) {
    std::string value = tmux({"display-message", "-p", format});
    // tmux ends its answer with a newline, which would otherwise become part of a path or a
    // compared value.
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

pid_t TmuxSession::pane_pid() {
    // std::stol throws when the answer is not a number, for example when it is empty.
    return static_cast<pid_t>(std::stol(pane_format("#{pane_pid}")));
}

bool TmuxSession::wait_for(const std::function<bool(const std::string&)>& condition,
                           std::chrono::milliseconds timeout) {
    // The steady clock keeps the timeout right when the system time is changed.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The condition is tried before the deadline is looked at, so even a timeout of zero gets
        // one check.
        if (condition(capture())) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool TmuxSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
    return wait_for(
        [&text](const std::string& screen) { return screen.find(text) != std::string::npos; },
        timeout);
}

}  // namespace zv::test
