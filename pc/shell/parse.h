#pragma once
// Reading a command line as the interpreter does: the stages of a pipeline
// with their redirections, the command word and its tail, the words of a
// tail, and the %0-%9 / %NAME% substitution of batch lines.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::pc {

// One command of a pipeline, its redirections taken out of its text.
struct PipelineStage {
    std::string command;                // the text left, blanks kept
    std::optional<std::string> input;   // < file
    std::optional<std::string> output;  // > file or >> file
    bool append = false;                // >>
};

// Splits at "|" and takes out "<", ">" and ">>" with their file names
// (blanks between the sign and the name allowed; the last one of a kind
// wins). None for a syntax error: a sign without a file name, or an empty
// command between pipes.
std::optional<std::vector<PipelineStage>> parse_pipeline(std::string_view line);

// The command word and what follows it. The word ends at a blank, tab, ",",
// ";", "=", "+" or "/"; a built-in name directly followed by "\" or "." ends
// there too, so "cd\GAMES" is CD with "\GAMES" and "echo." is ECHO with ".".
// The tail starts at the separator, as a program receives it.
struct CommandWord {
    std::string word;  // as typed
    std::string tail;
};
CommandWord split_command_word(std::string_view command, bool (*is_builtin)(std::string_view));

// True for the separators between words of a command tail.
bool is_word_separator(char c);
// The words of a tail, split at runs of separators.
std::vector<std::string> split_words(std::string_view tail);

// A batch line with %0-%9 replaced by the parameters (missing ones empty),
// %% by %, and %NAME% by the environment value (empty when unset); a lone %
// with no closing one is dropped.
std::string substitute_parameters(
    std::string_view line, const std::vector<std::string>& parameters,
    const std::function<std::optional<std::string>(std::string_view)>& environment);

}  // namespace zv::pc
