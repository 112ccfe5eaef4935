#include "support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <thread>

#include "pc/host/program.h"

namespace zv::test {

std::optional<std::filesystem::path> TmuxSession::program() {
    for (const char* path : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"}) {
        if (access(path, X_OK) == 0) {
            return path;
        }
    }
    return std::nullopt;
}

TmuxSession::TmuxSession(const std::vector<std::string>& command, int columns, int rows)
    : program_(program().value_or("")) {
    static std::atomic<int> sessions{0};
    socket_ = "zv-test-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
    // The settings come first, so that a command that ends at once leaves
    // its pane behind to be read.
    std::vector<std::string> arguments = {"-f", "/dev/null", "start-server"};
    arguments.insert(arguments.end(), {";", "set-option", "-g", "remain-on-exit", "on"});
    arguments.insert(arguments.end(), {";", "set-option", "-g", "status", "off"});
    arguments.insert(arguments.end(), {";", "new-session", "-d", "-x", std::to_string(columns),
                                       "-y", std::to_string(rows)});
    arguments.insert(arguments.end(),
                     {"env", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    arguments.insert(arguments.end(), command.begin(), command.end());
    tmux(arguments);
    // The window keeps the size asked for whatever clients come and go (set
    // before the first session, this stops the server).
    tmux({"set-option", "-g", "window-size", "manual"});
}

TmuxSession::~TmuxSession() {
    const std::string socket_path = pane_format("#{socket_path}");
    tmux({"kill-server"});
    if (!socket_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(socket_path, ignored);  // tmux leaves it behind
    }
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = {"-L", socket_};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return pc::capture_host_program(program_, all, std::filesystem::temp_directory_path()).output;
}

std::string TmuxSession::capture(bool with_escapes) const {
    if (with_escapes) {
        return tmux({"capture-pane", "-p", "-e"});
    }
    // Blanks in colour count as contents for tmux; as text they are none.
    const std::string text = tmux({"capture-pane", "-p"});
    std::string trimmed;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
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

void TmuxSession::send_keys(const std::string& keys, bool literal) const {
    if (literal) {
        tmux({"send-keys", "-l", keys});
    } else {
        tmux({"send-keys", keys});
    }
}

void TmuxSession::paste(const std::string& text) const {
    tmux({"set-buffer", "-b", "zv-paste", "--", text});
    tmux({"paste-buffer", "-p", "-d", "-b", "zv-paste"});
}

void TmuxSession::resize(int columns, int rows) const {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::pane_format(const std::string& format) const {
    std::string value = tmux({"display-message", "-p", format});
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

pid_t TmuxSession::pane_pid() const {
    return static_cast<pid_t>(std::stol(pane_format("#{pane_pid}")));
}

bool TmuxSession::wait_for(const std::function<bool(const std::string&)>& condition,
                           std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (condition(capture())) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool TmuxSession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) const {
    return wait_for(
        [&text](const std::string& screen) { return screen.find(text) != std::string::npos; },
        timeout);
}

}  // namespace zv::test
