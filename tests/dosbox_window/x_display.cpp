#include "dosbox_window/x_display.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace zv::test {

namespace {
bool on_path(const std::string& program) {
    const std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Reads what a child writes to the pipe until it closes it or the time is up.
std::string read_all(int fd, int milliseconds, bool until_newline) {
    std::string text;
    pollfd wait{fd, POLLIN, 0};
    while (::poll(&wait, 1, milliseconds) > 0) {
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (until_newline && text.find('\n') != std::string::npos) {
            break;
        }
    }
    return text;
}
}  // namespace

std::optional<std::string> XDisplay::unavailable() {
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (!on_path(program)) {
            return std::string(program) + " is not installed (scripts/setup.sh installs it)";
        }
    }
    return std::nullopt;
}

XDisplay::XDisplay() {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        throw std::runtime_error("pipe for Xvfb");
    }
    server_ = ::fork();
    if (server_ == 0) {
        ::close(pipe_ends[0]);
        const std::string fd = std::to_string(pipe_ends[1]);
        if (std::freopen("/dev/null", "w", stderr) == nullptr) {
            ::_exit(126);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    std::string number = read_all(pipe_ends[0], 10000, true);
    ::close(pipe_ends[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) {
        number.pop_back();
    }
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not report its display");
    }
    name_ = ":" + number;
}

XDisplay::~XDisplay() {
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

std::optional<std::string> XDisplay::xdotool(const std::vector<std::string>& words) const {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        ::setenv("DISPLAY", name_.c_str(), 1);
        std::vector<char*> arguments{const_cast<char*>("xdotool")};
        for (const std::string& word : words) {
            arguments.push_back(const_cast<char*>(word.c_str()));
        }
        arguments.push_back(nullptr);
        ::execvp("xdotool", arguments.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    std::string output = read_all(pipe_ends[0], 20000, false);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace zv::test
