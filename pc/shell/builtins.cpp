// The built-in commands that act on the interpreter's own state, and the
// table of all built-in names.

#include "pc/machine/machine.h"
#include "pc/shell/interpreter.h"
#include "pc/shell/paths.h"
#include "pc/shell/screen.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

bool is_if_blank(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

void skip_if_blanks(std::string_view& text) {
    while (!text.empty() && is_if_blank(text.front())) {
        text.remove_prefix(1);
    }
}

// The next word of an IF condition; it ends at a blank or an "=".
std::string take_word(std::string_view& text) {
    skip_if_blanks(text);
    std::size_t end = 0;
    while (end < text.size() && !is_word_separator(text[end])) {
        ++end;
    }
    std::string word(text.substr(0, end));
    text.remove_prefix(end);
    return word;
}

std::string drive_directory_text(const DosFileSystem& files, int drive) {
    DosResult<std::string> directory = files.current_directory(drive);
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" + directory.value;
}

}  // namespace

const Shell::BuiltinName Shell::builtins[] = {
    {"CALL", &Shell::call},
    {"CD", &Shell::change_directory},
    {"CHDIR", &Shell::change_directory},
    {"CLS", &Shell::clear_screen},
    {"COPY", &Shell::copy},
    {"DATE", &Shell::date},
    {"DEL", &Shell::del},
    {"DIR", &Shell::dir},
    {"ECHO", &Shell::echo},
    {"ERASE", &Shell::del},
    {"EXIT", &Shell::exit},
    {"GOTO", &Shell::go_to},
    {"IF", &Shell::if_command},
    {"MD", &Shell::md},
    {"MKDIR", &Shell::md},
    {"PATH", &Shell::path},
    {"PAUSE", &Shell::pause},
    {"PROMPT", &Shell::prompt},
    {"RD", &Shell::rd},
    {"REM", &Shell::remark},
    {"REN", &Shell::ren},
    {"RENAME", &Shell::ren},
    {"RMDIR", &Shell::rd},
    {"SET", &Shell::set_variable},
    {"SHIFT", &Shell::shift},
    {"SORT", &Shell::sort},
    {"TIME", &Shell::time},
    {"TYPE", &Shell::type},
    {"VER", &Shell::version},
    {"VOL", &Shell::volume},
};

Shell::Builtin Shell::builtin(std::string_view word) {
    std::string name = to_upper(word);
    for (const BuiltinName& entry : builtins) {
        if (name == entry.name) {
            return entry.run;
        }
    }
    return nullptr;
}

bool Shell::is_builtin(std::string_view word) {
    return builtin(word) != nullptr;
}

void Shell::change_drive(ShellIo& io, char letter) {
    if (machine_.files().select_drive(letter - 'A') != DosError::none) {
        io.out.line(dos_error_message(DosError::invalid_drive));
    }
}

void Shell::change_directory(ShellIo& io, std::string_view tail) {
    DosFileSystem& files = machine_.files();
    std::vector<std::string> words = split_words(tail);
    if (words.empty()) {
        io.out.line(drive_directory_text(files, files.current_drive()));
        return;
    }
    std::string target = to_upper(words[0]);
    if (target.size() == 2 && target[1] == ':') {
        int drive = target[0] - 'A';
        if (drive < 0 || drive > 25 || !files.drive_present(drive)) {
            io.out.line(dos_error_message(DosError::invalid_drive));
        } else {
            io.out.line(drive_directory_text(files, drive));
        }
        return;
    }
    DosError error = files.change_directory(words[0]);
    if (error == DosError::invalid_drive) {
        io.out.line(dos_error_message(DosError::invalid_drive));
    } else if (error != DosError::none) {
        io.out.line("Invalid directory");
    }
}

void Shell::clear_screen(ShellIo& /*io*/, std::string_view /*tail*/) {
    machine_.clear_screen();
    prompt_at_cursor_ = true;
}

void Shell::echo(ShellIo& io, std::string_view tail) {
    std::string_view text = tail;
    bool dot = !text.empty() && text.front() == '.';
    if (dot || (!text.empty() && is_word_separator(text.front()))) {
        text.remove_prefix(1);
    }
    if (!dot) {
        std::string word = to_upper(trim_blanks(text));
        if (word == "ON" || word == "OFF") {
            echo_ = word == "ON";
            return;
        }
        if (word.empty()) {
            io.out.line(echo_ ? "ECHO is on" : "ECHO is off");
            return;
        }
    }
    io.out.line(text);
}

void Shell::set_variable(ShellIo& io, std::string_view tail) {
    std::string text = trim_blanks(tail);
    if (text.empty()) {
        for (const auto& [name, value] : machine_.environment_list()) {
            io.out.line(name + "=" + value);
        }
        return;
    }
    std::size_t equals = text.find('=');
    std::string name =
        equals == std::string::npos ? "" : to_upper(trim_blanks(text.substr(0, equals)));
    if (name.empty()) {
        io.out.line("Syntax error");
        return;
    }
    store_variable(io, name, text.substr(equals + 1));
}

void Shell::path(ShellIo& io, std::string_view tail) {
    std::size_t start = tail.find_first_not_of(" \t=");
    std::string value = start == std::string_view::npos ? "" : trim_blanks(tail.substr(start));
    if (value.empty()) {
        std::optional<std::string> current = machine_.environment("PATH");
        io.out.line(current && !current->empty() ? "PATH=" + *current : "No Path");
        return;
    }
    store_variable(io, "PATH", value == ";" ? "" : to_upper(value));
}

bool Shell::path_exists(std::string_view path) {
    // A device name counts in any existing folder ("IF EXIST C:\GAMES\NUL").
    if (split_path(path).name.empty()) {
        return false;
    }
    auto found = machine_.files().find(path, 0);
    return found.ok() && !found.value.empty();
}

// IF [NOT] EXIST path command, IF [NOT] ERRORLEVEL n command,
// IF [NOT] text1==text2 command.
void Shell::if_command(ShellIo& io, std::string_view tail) {
    std::string_view rest = tail;
    std::string_view before = rest;
    bool negate = to_upper(take_word(rest)) == "NOT";
    if (!negate) {
        rest = before;
    }
    before = rest;
    std::string keyword = to_upper(take_word(rest));
    bool condition = false;
    if (keyword == "EXIST") {
        condition = path_exists(take_word(rest));
    } else if (keyword == "ERRORLEVEL") {
        std::string number = take_word(rest);
        if (number.empty() || number.size() > 3 ||
            number.find_first_not_of("0123456789") != std::string::npos) {
            io.out.line("Syntax error");
            return;
        }
        condition = error_level_ >= std::stoi(number);
    } else {
        rest = before;
        skip_if_blanks(rest);
        std::size_t equals = rest.find("==");
        if (equals == std::string_view::npos) {
            io.out.line("Syntax error");
            return;
        }
        std::string left(rest.substr(0, equals));
        rest.remove_prefix(equals + 2);
        skip_if_blanks(rest);
        std::size_t end = 0;
        while (end < rest.size() && !is_if_blank(rest[end])) {
            ++end;
        }
        condition = left == rest.substr(0, end);
        rest.remove_prefix(end);
    }
    if (trim_blanks(rest).empty()) {
        io.out.line("Syntax error");
        return;
    }
    if (condition != negate) {
        run_command(io, rest);
    }
}

void Shell::call(ShellIo& io, std::string_view tail) {
    std::string text = trim_blanks(tail);
    if (text.empty()) {
        return;
    }
    CommandWord command_word = split_command_word(text, is_builtin);
    if (is_builtin(command_word.word)) {
        run_command(io, text);
        return;
    }
    start_program(io, command_word.word, command_word.tail, true);
}

void Shell::exit(ShellIo& /*io*/, std::string_view /*tail*/) {
    exit_requested_ = true;
    batches_.clear();
}

void Shell::remark(ShellIo& /*io*/, std::string_view /*tail*/) {}

void Shell::go_to(ShellIo& /*io*/, std::string_view tail) {
    if (batches_.empty()) {
        return;
    }
    if (!batches_.back().go_to(machine_.files(), tail)) {
        write_to_screen(machine_, "Label not found\r\n");
        end_batch();
    }
}

void Shell::shift(ShellIo& /*io*/, std::string_view /*tail*/) {
    if (!batches_.empty()) {
        batches_.back().shift();
    }
}

void Shell::pause(ShellIo& io, std::string_view /*tail*/) {
    io.out.write("Press any key to continue . . .");
    machine_.wait_for_key();
    io.out.line("");
}

}  // namespace zv::pc
