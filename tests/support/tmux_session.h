#pragma once
// A tmux server of its own (a private socket) with one detached window
// running a command in a real terminal: keys sent as a user types them, the
// screen read back as text or with its colours' escape sequences.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv::test {

class TmuxSession {
  public:
    // Where tmux is installed; nothing when it is not (a session then shows
    // nothing and its keys go nowhere).
    static std::optional<std::filesystem::path> program();

    // env runs command (which may begin with NAME=value settings of its own)
    // with TERM=xterm-256color and a UTF-8 locale, in a window of columns x
    // rows without a status line. When the command ends its pane stays, to
    // be read.
    explicit TmuxSession(const std::vector<std::string>& command, int columns = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The pane's rows as text without trailing blanks; with_escapes: as
    // tmux gives them, with their colours and attributes.
    std::string capture(bool with_escapes = false) const;
    // Keys by tmux name ("Enter", "C-]") or, literal, the text as typed.
    void send_keys(const std::string& keys, bool literal = false) const;
    // Pastes text as a terminal does (tmux's paste-buffer: its line feeds as
    // carriage returns, bracketed when the program asked for that).
    void paste(const std::string& text) const;
    void resize(int columns, int rows) const;
    // A tmux format of the pane, such as "#{alternate_on}".
    std::string pane_format(const std::string& format) const;
    pid_t pane_pid() const;

    // Waits until the captured text satisfies the condition; false on timeout.
    bool wait_for(const std::function<bool(const std::string&)>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_text(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  private:
    std::string tmux(const std::vector<std::string>& arguments) const;

    std::filesystem::path program_;
    std::string socket_;
};

}  // namespace zv::test
