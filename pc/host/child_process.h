#pragma once
// The process of a host program: started in a process group of its own
// with default signal actions and an empty signal mask, in front on the
// terminal while it runs there, waited for until it has ended, and ended
// with what it started when zorpc goes (pc/host/running_program.h).

#include <sys/types.h>

#include <string>
#include <vector>

namespace zv::pc {

struct ChildStart {
    // Descriptors (O_PATH will do) of the file that runs and of the folder
    // it runs in: whatever happens to their names meanwhile, these run.
    int program = -1;
    int working_folder = -1;
    std::vector<std::string> argv;  // argv[0] included: the program's name
    // Its standard input, output and error output; -1 keeps zorpc's own.
    int input = -1;
    int output = -1;
    int errors = -1;
    // Descriptors above the standard streams that it keeps open.
    std::vector<int> inherited;
    // It gets the terminal on zorpc's standard input: its group in front.
    // Else it has a session of its own, so that it cannot reach a terminal.
    bool on_terminal = false;
};

class Child {
  public:
    // Starts the program; started() tells whether it did, error() why not.
    // The one place where a program becomes a running process: from its
    // descriptor, in the folder of the other (execveat after fchdir).
    explicit Child(const ChildStart& start);
    // Waits for the end (a child that was started is always waited for).
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }
    // Readable once the child has ended (-1 where the kernel has none).
    int end_descriptor() const { return pidfd_; }
    // True once it has ended (not yet waited for). A stop on the terminal
    // (Ctrl+Z) is passed on: zorpc stops too, so that the user's shell gets
    // the terminal, and the child goes on in front when zorpc does.
    bool ended();
    // Waits until it has ended; its exit status, 128 + the signal that ended
    // it, or -1.
    int wait();

  private:
    void pass_stop_on();

    pid_t pid_ = -1;
    int pidfd_ = -1;
    bool on_terminal_ = false;
    bool waited_ = false;
    int status_ = -1;
    std::string error_;
};

}  // namespace zv::pc
