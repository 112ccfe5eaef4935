#pragma once
// The command line as DOS hands it to a program, and its words.

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace zv {

struct CommandTail {
    // Exactly as DOS passed it (at most 127 bytes), normally beginning with
    // the separating blank, letter case as typed.
    std::string command_tail;
    // The current drive and directory at start: "C:\" at a root,
    // "C:\ZORVANT\GAMES" below it.
    std::string start_directory;
};
CommandTail read_command_tail(Platform& platform);

// Words 1 to 9 are elements 0 to 8.
using CommandWords = std::array<std::string, 9>;

// Splits a text without blanks at either end at every single blank: two
// blanks in a row give an empty word between them, a tab is part of a word,
// pieces after the ninth are dropped, an empty text gives nine empty words.
CommandWords split_command_words(std::string_view text);

// The words of a command tail as the programs use them: the tail without
// blanks at its ends, split, each word in capitals (a to z only) and without
// blanks at its ends.
CommandWords command_words(std::string_view command_tail);

}  // namespace zv
