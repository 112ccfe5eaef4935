#include "support/dosbox_x.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zv::test {

namespace fs = std::filesystem;

namespace {
constexpr int start_seconds = 60;
constexpr int end_seconds = 60;

std::string button_number(const std::string& button) {
    return button == "left" ? "0" : button == "right" ? "1" : "2";
}

// A share of the screen, as dos_pc.js takes it.
std::string share(double pixel, double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", pixel / size);
    return text;
}
}  // namespace

std::optional<std::string> DosBoxX::unavailable() {
    if (std::system("command -v node >/dev/null 2>&1") != 0) {
        return "node is not installed (scripts/setup.sh installs Node.js and npm)";
    }
    const fs::path package = fs::path(ZV_DOS_PC_PACKAGES) / "emulators" / "package.json";
    if (!fs::exists(package)) {
        return "the emulators package is missing at " + package.parent_path().string() +
               " (the build installs it with npm ci when npm is installed)";
    }
    return std::nullopt;
}

DosBoxX::DosBoxX(DosBox& drives) : drives_(drives) {}

DosBoxX::~DosBoxX() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    for (const int fd : {commands_, replies_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool DosBoxX::start(const std::vector<std::string>& commands) {
    std::vector<std::string> lines = {std::string("T:\\SCRSNAP C:\\") + snapshot_file};
    lines.insert(lines.end(), commands.begin(), commands.end());
    drives_.write_configuration_at_root(lines);

    // A socket for its input, so that a line sent after it died is an
    // error rather than a SIGPIPE.
    int to_child[2];
    int from_child[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, to_child) != 0 ||
        ::pipe2(from_child, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes for node";
        return false;
    }
    const fs::path log_file = drives_.root() / "dos_pc.log";
    child_ = ::fork();
    if (child_ == 0) {
        ::dup2(to_child[0], STDIN_FILENO);
        ::dup2(from_child[1], STDOUT_FILENO);
        if (std::freopen(log_file.c_str(), "w", stderr) == nullptr) {
            ::_exit(126);
        }
        ::setenv("NODE_PATH", ZV_DOS_PC_PACKAGES, 1);
        ::execlp("node", "node", ZV_DOS_PC_SCRIPT, drives_.root().c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    commands_ = to_child[1];
    replies_ = from_child[0];
    if (next_line(start_seconds) != "ready") {
        ADD_FAILURE() << "DOSBox-X did not come up:\n" << log();
        return false;
    }
    return true;
}

bool DosBoxX::end() {
    send("end");
    const std::optional<std::string> reply = next_line(end_seconds);
    int status = 0;
    if (reply == "done") {
        ::waitpid(child_, &status, 0);
        child_ = 0;
    }
    if (reply != "done" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "DOSBox-X did not end with its drives written back:\n" << log();
        return false;
    }
    return true;
}

bool DosBoxX::point_at(int x, int y) {
    send("move " + share(x + 0.5, 640) + " " + share(y + 0.5, 200));
    return true;
}

void DosBoxX::press(const std::string& button) {
    send("button " + button_number(button) + " 1");
}

void DosBoxX::release(const std::string& button) {
    send("button " + button_number(button) + " 0");
}

void DosBoxX::key(const Input& key) {
    send("key " + key.script_key);
}

void DosBoxX::send(const std::string& line) {
    const std::string text = line + "\n";
    if (::send(commands_, text.data(), text.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "DOSBox-X took no \"" << line << "\":\n" << log();
    }
}

std::optional<std::string> DosBoxX::next_line(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (pending_.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{replies_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char buffer[256];
        const ssize_t got = ::read(replies_, buffer, sizeof buffer);
        if (got <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t end = pending_.find('\n');
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

std::string DosBoxX::log() const {
    return read_bytes(drives_.root() / "dos_pc.log");
}

}  // namespace zv::test
