#pragma once
// The interpreter's state and its commands that act on that state: the
// batch files running, ECHO, the error level, EXIT. The machine reaches it
// through command_shell().
//
// The prompt appears where the cursor stands after a program or a batch
// file; after the output of a built-in command typed at the prompt an empty
// line comes first, as DOS prints one (not after CLS or an empty line).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/program_runners.h"
#include "pc/shell/batch.h"
#include "pc/shell/commands.h"
#include "pc/shell/parse.h"

namespace zv::pc {

class Machine;

class Shell {
  public:
    explicit Shell(Machine& machine) : machine_(machine) {}

    void run_line(std::string_view line);
    void run_session(std::string_view autoexec_path);

    // Used by split_command_word: true for the names of built-in commands.
    static bool is_builtin(std::string_view word);

  private:
    using Builtin = void (Shell::*)(ShellIo& io, std::string_view tail);
    struct BuiltinName {
        const char* name;
        Builtin run;
    };
    static const BuiltinName builtins[];
    static Builtin builtin(std::string_view word);

    // ---- Running lines (shell_interpreter.cpp) ----
    void run_entered_line(std::string_view line, bool typed);
    void run_pipeline(const std::vector<PipelineStage>& stages);
    ShellOutput screen_output();
    void run_command(ShellIo& io, std::string_view command);
    void start_program(ShellIo& io, std::string_view word, std::string_view tail, bool call);
    void start_batch(const std::string& path, std::vector<std::string> parameters, bool call);
    void run_batch_line();
    bool batch_interrupted();
    void end_batch();
    void show_prompt();
    std::string prompt_text();
    std::optional<std::string> read_typed_line();
    void erase_before_cursor();

    // ---- Built-in commands on the interpreter's state (shell_builtins.cpp) ----
    void change_drive(ShellIo& io, char letter);
    void change_directory(ShellIo& io, std::string_view tail);
    void clear_screen(ShellIo& io, std::string_view tail);
    void echo(ShellIo& io, std::string_view tail);
    void set_variable(ShellIo& io, std::string_view tail);
    void path(ShellIo& io, std::string_view tail);
    void if_command(ShellIo& io, std::string_view tail);
    void call(ShellIo& io, std::string_view tail);
    void exit(ShellIo& io, std::string_view tail);
    void remark(ShellIo& io, std::string_view tail);
    void go_to(ShellIo& io, std::string_view tail);
    void shift(ShellIo& io, std::string_view tail);
    void pause(ShellIo& io, std::string_view tail);
    void dir(ShellIo& io, std::string_view tail) { list_directory(io, tail); }
    void copy(ShellIo& io, std::string_view tail) { copy_files(io, tail); }
    void type(ShellIo& io, std::string_view tail) { type_file(io, tail); }
    void del(ShellIo& io, std::string_view tail) { delete_files(io, tail); }
    void sort(ShellIo& io, std::string_view tail) { sort_input(io, tail); }
    bool path_exists(std::string_view path);

    Machine& machine_;
    std::vector<BatchFile> batches_;  // the innermost last
    bool echo_ = true;
    bool echo_at_prompt_ = true;  // restored when the last batch file ends
    bool exit_requested_ = false;
    // True while the running line started a program or batch file or
    // cleared the screen: the prompt then follows at the cursor directly.
    bool prompt_at_cursor_ = false;
    bool blank_line_before_prompt_ = false;
    int error_level_ = 0;
};

// The interpreter as the machine's command shell: a fresh Shell for each
// command line a program runs and for each prompt session, as a new
// COMMAND would be.
CommandShell& command_shell();

}  // namespace zv::pc
