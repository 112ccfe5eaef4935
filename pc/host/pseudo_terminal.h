#pragma once
// A host program on a pseudo-terminal of its own: a new session whose
// controlling terminal is the pseudo-terminal's slave (of the size asked,
// TERM=xterm), started from the descriptors of its file and folder; this
// side keeps the master. Ending the object ends the program with its
// process group if it still runs.
//
//   PseudoTerminal program;
//   if (!program.start(argv, folder, error)) ...
//   while (!program.finished()) { std::string bytes = program.read(10); ... }

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::pc {

class PseudoTerminal {
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Runs the file program_file holds in the folder working_folder holds
    // (descriptors; argv[0] is the name it goes by). False, with error set,
    // when it cannot start.
    bool start(const std::vector<std::string>& argv, int program_file, int working_folder, int rows,
               int columns, std::string& error);

    // What the program wrote, waiting up to timeout_ms for something; empty
    // when nothing came.
    std::string read(int timeout_ms);
    // Keys and answers for the program (dropped once it has ended).
    void write(std::string_view bytes);
    // A new size: the program hears of it by SIGWINCH.
    void resize(int rows, int columns);
    // True while the program runs and has read all its input so far (when
    // its terminal reads lines: all the whole lines).
    bool ready_for_input() const;
    // Its exit code (128 + the signal that ended it) once it has ended and
    // everything it wrote has been read, or, when something it started goes
    // on writing to the terminal, once that has been read for a while.
    std::optional<int> finished();
    // Once it has ended: how many bytes of its input it left unread, as its
    // terminal held them (a line not ended yet too).
    std::size_t unread_input() const { return unread_input_; }

  private:
    void reap(bool wait);

    int master_ = -1;
    int slave_ = -1;  // held until the program ends, for ready_for_input
    pid_t child_ = 0;
    int end_descriptor_ = -1;  // readable once the child has ended
    std::optional<int> exit_code_;
    bool hung_up_ = false;  // the slave's last holder has closed it
    int quiet_reads_after_exit_ = 0;
    std::chrono::steady_clock::time_point exited_at_;
    std::size_t unread_input_ = 0;
};

}  // namespace zv::pc
