#pragma once
// The interpreter's state and its commands that act on that state: the
// batch files running, ECHO, the error level, EXIT. The machine reaches it
// through command_shell().
//
// The prompt appears where the cursor stands after a program or a batch
// file; after the output of a built-in command typed at the prompt an empty
// line comes first, as DOS prints one (not after CLS or an empty line).

#include <functional>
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

    // Bytes the environment may hold (NAME=value and a NUL each, and one
    // NUL more), as COMMAND /E:32768 gives at most.
    static constexpr std::size_t environment_space = 32768;
    // Batch files one inside another by CALL; one more is refused.
    static constexpr std::size_t most_batch_depth = 32;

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
    void ren(ShellIo& io, std::string_view tail) { rename_files(io, tail); }
    void md(ShellIo& io, std::string_view tail) { make_directory(io, tail); }
    void rd(ShellIo& io, std::string_view tail) { remove_directory(io, tail); }

    // ---- The PC's own settings (system_commands.cpp) ----
    void date(ShellIo& io, std::string_view tail);
    void time(ShellIo& io, std::string_view tail);
    void prompt(ShellIo& io, std::string_view tail);
    void version(ShellIo& io, std::string_view tail);
    void volume(ShellIo& io, std::string_view tail);
    // The prompt as PROMPT set it, or the standard one.
    std::string prompt_text();
    // An answer to DATE or TIME: the next line of the redirected input
    // (shown as if typed), else a line typed at the keyboard.
    std::optional<std::string> read_answer(ShellIo& io);
    void set_from_answers(ShellIo& io, std::string given, std::string_view question,
                          std::string_view invalid,
                          const std::function<bool(std::string_view)>& apply);
    // Sets or (empty value) removes a variable; false, with DOS's message,
    // when it would not fit into the environment's space.
    bool store_variable(ShellIo& io, std::string_view name, std::string_view value);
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
