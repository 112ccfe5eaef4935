#pragma once
// The terminal front end with a real Machine in a child process whose
// terminal is a pseudo terminal; the test is the user at the other end: it
// types bytes, and reads what the front end sent, cut at the child's
// checkpoints.

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "pc/machine/machine.h"
#include "pc/terminal/front_end.h"

namespace zv::test {

class PtyChild {
  public:
    // Waits until the parent has read everything sent so far, and files it
    // under name.
    void checkpoint(const std::string& name);
    // A line for the parent's report().
    void report(const std::string& line);
    // Polls the front end, as an idle program does, for about that long.
    void poll_for(pc::Machine& machine, pc::TerminalFrontEnd& terminal, int milliseconds);

    int report_fd = -1;
    int ack_fd = -1;
};

class PtyTerminal {
  public:
    using Body = std::function<void(pc::Machine&, pc::TerminalFrontEnd&, PtyChild&)>;
    PtyTerminal(int columns, int rows);
    ~PtyTerminal();

    // Starts the child: a Machine and a TerminalFrontEnd on the pty, then body.
    void start(const Body& body);
    // What the user types.
    void type(std::string_view bytes);
    // Serves the child's checkpoints and collects its output until it has
    // passed the named one (or, with none named, until it has ended).
    void serve_until(const std::string& checkpoint);
    void finish();

    std::map<std::string, std::string> sent;  // output by checkpoint name
    std::string tail;                         // output after the last checkpoint
    std::string reports;                      // the child's report lines
    int status = 0;                           // as waitpid gives it

  private:
    std::string output_;
    std::string pending_reports_;

  private:
    int master_ = -1;
    int slave_ = -1;
    int report_read_ = -1;
    int ack_write_ = -1;
    pid_t child_ = -1;
};

}  // namespace zv::test
