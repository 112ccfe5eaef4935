#pragma once
// The command interpreter that COMSPEC names: the prompt, typed lines from
// the BIOS keyboard buffer, built-in commands, pipes and redirection, batch
// files, and program search (current directory, then PATH; .COM, .EXE, .BAT).

#include <memory>
#include <string>
#include <string_view>

namespace zv::pc {

class Machine;

class CommandInterpreter {
  public:
    explicit CommandInterpreter(Machine& machine);
    ~CommandInterpreter();
    CommandInterpreter(const CommandInterpreter&) = delete;
    CommandInterpreter& operator=(const CommandInterpreter&) = delete;

    // Runs one command line for a program ("run a command line and
    // continue"): no prompt is printed.
    void run_line(std::string_view line);
    // The prompt session: runs the batch file at autoexec_path when it
    // exists (empty for none), then reads and runs typed lines until EXIT.
    void run_session(std::string_view autoexec_path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv::pc
