/*
 * Swaps the menu program for a shell script and reads back the trace it leaves. The script writes
 * STARTED.RUN into its working directory, so the place of that file gives the DOS directory and
 * its content the arguments. Checking and forgetting share one search through drives A to Z that
 * stops at the first match, so an old note has to be forgotten before a new start is checked.
 */
#include "menu_probe.h"

#include <filesystem>

#include "platform/text.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {

const char* const note_name = "STARTED.RUN";

std::optional<fs::path> find_note(TestPc& pc, char& drive) {
    for (drive = 'A'; drive <= 'Z'; ++drive) {
        const fs::path root = pc.host_folder(drive);
        if (!fs::is_directory(root)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().filename() == note_name) {
                return entry.path();
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void replace_menu_program(TestPc& pc) {
    pc.write_file("C:\\ZORVANT\\ZOR.EXE",
                  std::string("#!/bin/sh\necho \"$*\" > ") + note_name + "\n");
    // The host runs the script only if its execute permission is set.
    fs::permissions(pc.host_folder('C') / "ZORVANT" / "ZOR.EXE", fs::perms::owner_exec,
                    fs::perm_options::add);
}

std::optional<std::string> menu_started(TestPc& pc) {
    char drive = 0;
    const std::optional<fs::path> note = find_note(pc, drive);
    if (!note) {
        return std::nullopt;
    }
    std::string directory = std::string(1, drive) + ":\\";
    const fs::path below = fs::relative(note->parent_path(), pc.host_folder(drive));
    // For a note in the root the relative path is "." and is skipped, leaving "A:\". ZORVANT/GAMES
    // on drive C becomes "C:\ZORVANT\GAMES".
    for (const fs::path& part : below) {
        if (part != ".") {
            directory += (directory.back() == '\\' ? "" : "\\") + to_upper(part.string());
        }
    }
    const std::string arguments = pc.read_file(directory + "\\" + note_name).value_or("");
    // Without arguments echo writes only a line end, so the first line is empty and no blank is
    // added.
    const std::string first_line = arguments.substr(0, arguments.find('\n'));
    return directory + (first_line.empty() ? "" : " " + first_line);
}

void forget_menu_start(TestPc& pc) {
    char drive = 0;
    if (const std::optional<fs::path> note = find_note(pc, drive)) {
        fs::remove(*note);
    }
}

}  // namespace zv::test
