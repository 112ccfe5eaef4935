// The built-in commands on the PC's own settings: DATE, TIME, PROMPT, VER
// and VOL, and the environment's space that SET, PATH and PROMPT share.

#include "pc/devices/clock.h"
#include "pc/machine/machine.h"
#include "pc/shell/date_time_entry.h"
#include "pc/shell/interpreter.h"
#include "pc/shell/line_editor.h"
#include "pc/shell/parse.h"
#include "pc/shell/paths.h"
#include "pc/shell/prompt.h"
#include "pc/shell/system_texts.h"
#include "platform/text.h"

namespace zv::pc {

bool Shell::store_variable(ShellIo& io, std::string_view name, std::string_view value) {
    // Each variable takes NAME=value and a NUL; one more NUL ends the block.
    std::size_t used = 1;
    for (const auto& [other, other_value] : machine_.environment_list()) {
        if (other != name) {
            used += other.size() + other_value.size() + 2;
        }
    }
    if (!value.empty()) {
        used += name.size() + value.size() + 2;
    }
    if (used > environment_space) {
        io.out.line("Out of environment space");
        return false;
    }
    machine_.set_environment(name, value);
    return true;
}

std::optional<std::string> Shell::read_answer(ShellIo& io) {
    if (io.input == nullptr) {
        return read_typed_line();
    }
    std::optional<std::string> line = io.input->read_line(LineEditor::max_length);
    if (line) {
        io.out.line(*line);
    }
    return line;
}

// The setting of DATE and TIME: the given text, else the answers to the
// question until one is valid (apply takes it) or empty.
void Shell::set_from_answers(ShellIo& io, std::string given, std::string_view question,
                             std::string_view invalid,
                             const std::function<bool(std::string_view)>& apply) {
    for (;;) {
        if (!given.empty()) {
            if (apply(given)) {
                return;
            }
            io.out.line(invalid);
        }
        io.out.write(question);
        std::optional<std::string> answer = read_answer(io);
        if (!answer || trim_blanks(*answer).empty()) {
            return;
        }
        given = *answer;
    }
}

// DATE [date]: without one, shows the date first.
void Shell::date(ShellIo& io, std::string_view tail) {
    Clock& clock = machine_.clock();
    std::string given = trim_blanks(tail);
    if (given.empty()) {
        io.out.line("Current date is " + weekday_date_text(clock.reading()));
    }
    set_from_answers(io, given, "Enter new date (mm-dd-yy): ", "Invalid date",
                     [&clock](std::string_view text) {
                         std::optional<DateEntry> date = parse_date_entry(text);
                         if (date) {
                             clock.set_date(date->year, date->month, date->day);
                         }
                         return date.has_value();
                     });
}

// TIME [time]: without one, shows the time first.
void Shell::time(ShellIo& io, std::string_view tail) {
    Clock& clock = machine_.clock();
    std::string given = trim_blanks(tail);
    if (given.empty()) {
        io.out.line("Current time is " + time_with_hundredths(clock.reading().hundredths, true));
    }
    set_from_answers(io, given, "Enter new time: ", "Invalid time",
                     [&clock](std::string_view text) {
                         std::optional<std::int32_t> hundredths = parse_time_entry(text);
                         if (hundredths) {
                             clock.set_time(*hundredths);
                         }
                         return hundredths.has_value();
                     });
}

// PROMPT [text]: the text from its first non-blank, as typed; none brings
// back the standard prompt.
void Shell::prompt(ShellIo& io, std::string_view tail) {
    const std::size_t start = tail.find_first_not_of(" \t");
    const std::string_view text = start == std::string_view::npos ? "" : tail.substr(start);
    store_variable(io, "PROMPT", text);
}

std::string Shell::prompt_text() {
    DosFileSystem& files = machine_.files();
    PromptFacts facts;
    const int drive = files.current_drive();
    facts.drive = static_cast<char>('A' + drive);
    DosResult<std::string> directory = files.current_directory(drive);
    facts.path = std::string(1, facts.drive) + (directory.ok() ? ":\\" + directory.value : ":");
    const Clock::Reading now = machine_.clock().reading();
    facts.date = weekday_date_text(now);
    facts.time = time_with_hundredths(now.hundredths, false);
    facts.version = version_line();
    return expand_prompt(machine_.environment("PROMPT").value_or(std::string(default_prompt)),
                         facts);
}

void Shell::version(ShellIo& io, std::string_view /*tail*/) {
    io.out.line("");
    io.out.line(version_line());
}

// VOL [drive:]
void Shell::volume(ShellIo& io, std::string_view tail) {
    DosFileSystem& files = machine_.files();
    std::vector<std::string> words = split_words(tail);
    int drive = files.current_drive();
    if (!words.empty()) {
        const std::string word = to_upper(words[0]);
        drive = word.size() == 2 && word[1] == ':' && word[0] >= 'A' && word[0] <= 'Z'
                    ? word[0] - 'A'
                    : -1;
    }
    if (drive < 0 || words.size() > 1 || !files.drive_present(drive)) {
        io.out.line(dos_error_message(DosError::invalid_drive));
        return;
    }
    io.out.line("");
    io.out.line(volume_label_line(static_cast<char>('A' + drive)));
    io.out.line(volume_serial_line());
}

}  // namespace zv::pc
