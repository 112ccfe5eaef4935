#pragma once
// A tmux server of its own (a private socket) with one window running a
// command in a real terminal: keys sent as a user types them, the screen
// read back as text or with its colours' escape sequences.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zv::test {

class TmuxSession {
  public:
    // command runs under sh -c in a window of columns x rows with
    // TERM=xterm-256color and a UTF-8 locale.
    TmuxSession(const std::string& command, int columns = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The pane's rows as text without trailing blanks; with_escapes: as
    // tmux gives them, with their colours and attributes.
    std::string capture(bool with_escapes = false);
    // Keys by tmux name ("Enter", "C-]") or, literal, the text as typed.
    void send_keys(const std::string& keys, bool literal = false);
    void resize(int columns, int rows);
    // A tmux format of the pane, such as "#{alternate_on}".
    std::string pane_format(const std::string& format);
    pid_t pane_pid();

    // Waits until the captured text satisfies the condition; false on timeout.
    bool wait_for(const std::function<bool(const std::string&)>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool wait_for_text(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    std::string tmux(const std::vector<std::string>& arguments, bool output = true);
    std::string socket_;
};

// Runs a program with an argv array (no shell) and waits for it; its
// output, if asked for (nothing on failure).
std::string run_program(const std::vector<std::string>& argv, bool output = true);

}  // namespace zv::test
