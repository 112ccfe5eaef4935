#pragma once
// The built-in commands that work on files and streams. Each takes its
// command tail as typed (starting at the separator after the command word)
// and writes its output and messages to the stage's output.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pc/drives/error.h"
#include "pc/shell/output.h"
#include "pc/shell/stage_input.h"

namespace zv::pc {

class DosFileSystem;

struct ShellIo {
    DosFileSystem& files;
    ShellOutput& out;
    // Standard error: the screen, whatever takes the output.
    ShellOutput& errors;
    // The stage's standard input when redirected (a file, the stage before
    // in a pipe, a device); null when it is the keyboard.
    StageInput* input;
    // The next key from the keyboard, waiting for it.
    std::function<std::string()> wait_key;
};

void list_directory(ShellIo& io, std::string_view tail);    // DIR
void copy_files(ShellIo& io, std::string_view tail);        // COPY
void type_file(ShellIo& io, std::string_view tail);         // TYPE
void delete_files(ShellIo& io, std::string_view tail);      // DEL, ERASE
void sort_input(ShellIo& io, std::string_view tail);        // SORT
void rename_files(ShellIo& io, std::string_view tail);      // REN, RENAME
void make_directory(ShellIo& io, std::string_view tail);    // MD, MKDIR
void remove_directory(ShellIo& io, std::string_view tail);  // RD, RMDIR

}  // namespace zv::pc
