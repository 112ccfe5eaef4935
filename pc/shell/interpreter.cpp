#include "pc/shell/interpreter.h"

#include <memory>
#include <stdexcept>

#include "pc/machine/machine.h"
#include "pc/shell/line_editor.h"
#include "pc/shell/names.h"
#include "pc/shell/paths.h"
#include "pc/shell/pipe_file.h"
#include "pc/shell/screen.h"
#include "pc/shell/search.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

std::string_view without_leading_blanks(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

constexpr std::string_view intermediate_file_error = "Intermediate file error during pipe\r\n";

bool is_device(std::string_view path) {
    return DosFileSystem::is_device_name(split_path(path).name);
}

bool is_console(std::string_view path) {
    std::string name = to_upper(split_dos_name(split_path(path).name).name);
    return name == "CON";
}

// A redirection target opened for writing: created anew, or for >> opened
// at its end (created when missing).
DosResult<int> open_redirection(DosFileSystem& files, const std::string& path, bool append) {
    if (!append) {
        return files.create(path);
    }
    DosResult<int> handle = files.open(path, OpenMode::write);
    if (handle.error == DosError::file_not_found) {
        return files.create(path);
    }
    if (handle.ok()) {
        files.seek(handle.value, 0, SeekFrom::end);
    }
    return handle;
}

}  // namespace

void Shell::run_line(std::string_view line) {
    run_entered_line(line, false);
    while (!batches_.empty() && !exit_requested_) {
        run_batch_line();
    }
}

void Shell::run_session(std::string_view autoexec_path) {
    if (!autoexec_path.empty()) {
        if (auto program = find_program(machine_.files(), autoexec_path, "")) {
            start_batch(*program, {std::string(autoexec_path)}, false);
        }
    }
    while (!exit_requested_) {
        if (!batches_.empty()) {
            run_batch_line();
            continue;
        }
        show_prompt();
        if (std::optional<std::string> line = read_typed_line()) {
            run_entered_line(*line, true);
        }
    }
}

void Shell::run_entered_line(std::string_view line, bool typed) {
    std::string_view text = without_leading_blanks(line);
    if (!text.empty() && text.front() == '@') {
        text = without_leading_blanks(text.substr(1));
    }
    if (text.empty() || text.front() == ':') {
        return;
    }
    // REM lines are not parsed for pipes or redirection.
    if (to_upper(split_command_word(text, is_builtin).word) == "REM") {
        return;
    }
    prompt_at_cursor_ = false;
    if (auto stages = parse_pipeline(text)) {
        run_pipeline(*stages);
    } else {
        write_to_screen(machine_, "Syntax error\r\n");
    }
    if (typed) {
        blank_line_before_prompt_ = !prompt_at_cursor_;
    }
}

// Each stage runs to its end before the next starts, as DOS runs them: what
// it writes for the next goes into a pipe file, which the next reads.
void Shell::run_pipeline(const std::vector<PipelineStage>& stages) {
    DosFileSystem& files = machine_.files();
    std::unique_ptr<PipeFile> piped;  // what the stage before wrote
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const PipelineStage& stage = stages[i];
        bool last = i + 1 == stages.size();
        std::optional<StageInput> input;
        if (piped) {
            input = StageInput::of_file(piped->descriptor()).value_or(StageInput());
        }
        if (stage.input && !is_console(*stage.input)) {
            input.emplace();
            if (!is_device(*stage.input)) {
                const DosResult<UniqueFd> file = files.open_entry(*stage.input);
                input = file.ok() ? StageInput::of_file(file.value.get()) : std::nullopt;
                if (!input) {
                    write_to_screen(machine_, "File not found\r\n");
                    return;
                }
            }
        }
        std::unique_ptr<PipeFile> next;
        if (!last) {
            try {
                next = std::make_unique<PipeFile>();
            } catch (const std::runtime_error&) {
                write_to_screen(machine_, intermediate_file_error);
                return;
            }
        }
        bool to_console = stage.output && is_console(*stage.output);
        ShellOutput out = last || to_console ? screen_output() : ShellOutput::pipe(*next);
        std::optional<int> handle;
        if (stage.output && !to_console) {
            out = ShellOutput::nothing();
            if (!is_device(*stage.output)) {
                DosResult<int> opened = open_redirection(files, *stage.output, stage.append);
                if (!opened.ok()) {
                    write_to_screen(machine_, "File creation error\r\n");
                    return;
                }
                handle = opened.value;
                out = ShellOutput::file(files, opened.value);
            }
        }
        ShellOutput errors = screen_output();
        ShellIo io{files, out, errors, input ? &*input : nullptr,
                   [this] { return machine_.wait_for_key(); }};
        run_command(io, stage.command);
        if (handle) {
            files.close(*handle);
        }
        if (next && !next->finish()) {
            // As when a disk fills up: the stages after it do not run.
            write_to_screen(machine_, intermediate_file_error);
            return;
        }
        piped = std::move(next);
    }
}

ShellOutput Shell::screen_output() {
    return ShellOutput::screen([this](std::string_view text) { write_to_screen(machine_, text); });
}

void Shell::run_command(ShellIo& io, std::string_view command) {
    std::string_view text = without_leading_blanks(command);
    if (text.empty()) {
        return;
    }
    CommandWord command_word = split_command_word(text, is_builtin);
    std::string name = to_upper(command_word.word);
    if (name.size() == 2 && name[1] == ':' && name[0] >= 'A' && name[0] <= 'Z' &&
        trim_blanks(command_word.tail).empty()) {
        change_drive(io, name[0]);
        return;
    }
    if (Builtin run = builtin(name)) {
        (this->*run)(io, command_word.tail);
        return;
    }
    start_program(io, command_word.word, command_word.tail, false);
}

void Shell::start_program(ShellIo& io, std::string_view word, std::string_view tail, bool call) {
    std::optional<std::string> program =
        find_program(machine_.files(), word, machine_.environment("PATH").value_or(""));
    if (!program) {
        io.out.line("Bad command or file name");
        return;
    }
    prompt_at_cursor_ = true;
    if (split_dos_name(split_path(*program).name).extension == "BAT") {
        if (call && batches_.size() >= most_batch_depth) {
            // A batch file that calls itself without end: all of them stop.
            io.out.line("Insufficient memory");
            while (!batches_.empty()) {
                end_batch();
            }
            return;
        }
        std::vector<std::string> parameters{std::string(word)};
        for (std::string& parameter : split_words(tail)) {
            parameters.push_back(std::move(parameter));
        }
        start_batch(*program, std::move(parameters), call);
        return;
    }
    // The loader reports a program that cannot run on the screen itself.
    ProgramStreams streams;
    if (io.input != nullptr) {
        streams.input_redirected = true;
        streams.input_file = io.input->host_file();
    }
    if (!io.out.is_screen()) {
        streams.output = [&io](std::string_view bytes) { return io.out.write(bytes); };
    }
    error_level_ = machine_.execute(*program, tail, streams).exit_code;
    for (BatchFile& batch : batches_) {
        batch.forget_read_ahead();
    }
}

void Shell::start_batch(const std::string& path, std::vector<std::string> parameters, bool call) {
    if (batches_.empty()) {
        echo_at_prompt_ = echo_;
    }
    if (call || batches_.empty()) {
        batches_.emplace_back(path, std::move(parameters));
    } else {
        batches_.back() = BatchFile(path, std::move(parameters));  // chaining: no return
    }
}

void Shell::end_batch() {
    batches_.pop_back();
    if (batches_.empty()) {
        // With ECHO on to its end, the prompt that follows gets its empty
        // line as every echoed line does.
        blank_line_before_prompt_ = echo_;
        echo_ = echo_at_prompt_;
    }
}

// Ctrl+C typed while a batch file runs: DOS asks whether to end it.
bool Shell::batch_interrupted() {
    KeyboardBuffer& keyboard = machine_.keyboard();
    const std::optional<Keystroke> key = keyboard.peek();
    if (!key || key->character != 3) {
        return false;
    }
    keyboard.pop();
    write_to_screen(machine_, "^C\r\nTerminate batch job (Y/N)? ");
    for (;;) {
        const std::string answer = machine_.read_key();
        if (answer == "Y" || answer == "y" || answer == "N" || answer == "n") {
            write_to_screen(machine_, to_upper(answer) + "\r\n");
            return answer == "Y" || answer == "y";
        }
    }
}

void Shell::run_batch_line() {
    // A batch file that loops never asks for input: the front end still
    // gets its turn between lines, so that Ctrl+C reaches it.
    machine_.busy_poll();
    if (batch_interrupted()) {
        while (!batches_.empty()) {
            end_batch();
        }
        return;
    }
    std::string raw;
    BatchFile::Read read = batches_.back().next_line(machine_.files(), raw);
    if (read != BatchFile::Read::line) {
        if (read == BatchFile::Read::missing) {
            write_to_screen(machine_, "Batch file missing\r\n");
        }
        end_batch();
        return;
    }
    std::string line =
        substitute_parameters(raw, batches_.back().parameters(),
                              [this](std::string_view name) { return machine_.environment(name); });
    std::string_view text = without_leading_blanks(line);
    bool quiet = text.empty() || text.front() == '@' || text.front() == ':';
    if (echo_ && !quiet) {
        write_to_screen(machine_, "\r\n" + prompt_text() + std::string(text) + "\r\n");
    }
    run_entered_line(text, false);
}

void Shell::show_prompt() {
    if (!echo_) {
        return;
    }
    if (blank_line_before_prompt_) {
        write_to_screen(machine_, "\r\n");
    }
    blank_line_before_prompt_ = false;
    write_to_screen(machine_, prompt_text());
}

std::optional<std::string> Shell::read_typed_line() {
    LineEditor editor;
    for (;;) {
        LineEditor::Step step = editor.key(machine_.wait_for_key());
        if (step.erase) {
            erase_before_cursor();
        }
        write_to_screen(machine_, step.echo);
        if (step.done) {
            return editor.text();
        }
        if (step.cancelled) {
            return std::nullopt;
        }
    }
}

void Shell::erase_before_cursor() {
    int row = machine_.cursor_row();
    int column = machine_.cursor_column();
    if (column > 1) {
        --column;
    } else if (row > 1) {
        --row;
        column = 80;
    } else {
        return;
    }
    machine_.move_cursor(row, column);
    machine_.print(" ");
    machine_.move_cursor(row, column);
}

namespace {
class InterpreterShell final : public CommandShell {
  public:
    void run_line(Machine& machine, std::string_view line) override {
        Shell(machine).run_line(line);
    }
    void run_session(Machine& machine, std::string_view autoexec_path) override {
        Shell(machine).run_session(autoexec_path);
    }
};
}  // namespace

CommandShell& command_shell() {
    static InterpreterShell shell;
    return shell;
}

}  // namespace zv::pc
