#include "pc/shell/parse.h"

#include "platform/text.h"

namespace zv::pc {

namespace {

bool ends_file_name(char c) {
    return c == ' ' || c == '\t' || c == '|' || c == '<' || c == '>';
}

bool is_blank_text(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::optional<std::vector<PipelineStage>> parse_pipeline(std::string_view line) {
    std::vector<PipelineStage> stages(1);
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '|') {
            stages.emplace_back();
            ++i;
            continue;
        }
        if (c != '<' && c != '>') {
            stages.back().command += c;
            ++i;
            continue;
        }
        bool append = c == '>' && i + 1 < line.size() && line[i + 1] == '>';
        i += append ? 2 : 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && !ends_file_name(line[i])) {
            ++i;
        }
        if (i == start) {
            return std::nullopt;
        }
        std::string name(line.substr(start, i - start));
        if (c == '<') {
            stages.back().input = name;
        } else {
            stages.back().output = name;
            stages.back().append = append;
        }
    }
    if (stages.size() > 1) {
        for (const PipelineStage& stage : stages) {
            if (is_blank_text(stage.command)) {
                return std::nullopt;
            }
        }
    }
    return stages;
}

bool is_word_separator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=';
}

CommandWord split_command_word(std::string_view command, bool (*is_builtin)(std::string_view)) {
    std::size_t end = 0;
    while (end < command.size() && !is_word_separator(command[end]) && command[end] != '+' &&
           command[end] != '/') {
        ++end;
    }
    std::string_view word = command.substr(0, end);
    std::size_t cut = word.find_first_of("\\.");
    if (cut != std::string_view::npos && cut > 0 && is_builtin(word.substr(0, cut))) {
        end = cut;
    }
    return {std::string(command.substr(0, end)), std::string(command.substr(end))};
}

std::vector<std::string> split_words(std::string_view tail) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < tail.size()) {
        if (is_word_separator(tail[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < tail.size() && !is_word_separator(tail[i])) {
            ++i;
        }
        words.emplace_back(tail.substr(start, i - start));
    }
    return words;
}

std::string substitute_parameters(
    std::string_view line, const std::vector<std::string>& parameters,
    const std::function<std::optional<std::string>(std::string_view)>& environment) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '%') {
            out += line[i++];
            continue;
        }
        if (i + 1 >= line.size()) {
            break;  // a lone % at the end
        }
        char next = line[i + 1];
        if (next >= '0' && next <= '9') {
            std::size_t index = static_cast<std::size_t>(next - '0');
            if (index < parameters.size()) {
                out += parameters[index];
            }
            i += 2;
            continue;
        }
        if (next == '%') {
            out += '%';
            i += 2;
            continue;
        }
        std::size_t close = line.find('%', i + 1);
        if (close == std::string_view::npos) {
            ++i;  // dropped, the text after it stays
            continue;
        }
        if (auto value = environment(to_upper(line.substr(i + 1, close - i - 1)))) {
            out += *value;
        }
        i = close + 1;
    }
    return out;
}

}  // namespace zv::pc
