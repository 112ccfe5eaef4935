#include <optional>
#include <string>
#include <utility>

#include "common/dos_queries.h"
#include "common/file_exists.h"
#include "zorvant/banners.h"
#include "zorvant/batch_files.h"
#include "zorvant/commands.h"
#include "zorvant/entry_names.h"
#include "zorvant/help_screens.h"
#include "zorvant/messages.h"
#include "zorvant/screen.h"

namespace zv::zorvant {
namespace {

// A failure while an entry was written: what was written goes and the
// entry it was to replace comes back, so that the menu never lists an entry
// cut short.
void take_back_entry(ToolState& state) {
    Platform& pc = state.pc;
    if (state.entry_in_writing.empty()) {
        return;
    }
    const std::string entry = std::exchange(state.entry_in_writing, {});
    const std::string backup = std::exchange(state.entry_backup, {});
    pc.close_all();
    if (file_exists(pc, entry)) {
        pc.delete_files(entry);
    }
    if (!backup.empty()) {
        pc.rename_file(backup, entry);
    }
}

// The program's file, drive and directory could not be used; ends in the
// menu program.
[[noreturn]] void show_program_not_found(ToolState& state) {
    Platform& pc = state.pc;
    // A failure from here on ends on the advice, not on this screen again.
    pc.arm_trap(&on_failure_advise_reinstall, &state);
    take_back_entry(state);
    const CommandWords& words = state.words;
    pc.pause(5);
    show_warning_banner(pc);
    print_lines(pc,
                {
                    {10,
                     {{"I ", 7},
                      {"could not", 15},
                      {" find a ", 7},
                      {"'BAT'", 15},
                      {" ,", 7},
                      {"'COM'", 15},
                      {" or ", 7},
                      {"'EXE'", 15},
                      {" file named   [", 7},
                      {words[3], 14},
                      {"]", 7}}},
                    {12, {{"on the  [", 7}, {words[1], 14}, {":", 14}, {"]  drive", 7}}},
                    {13, {{"within the [", 7}, {"\\", 14}, {words[2], 14}, {"]  directory", 7}}},
                    {15, {{"Please re-check file name, drive & directory of your program", 7}}},
                    {.row = 17,
                     .pieces = {{"At least one of your input values is wrong", 7}},
                     .beep = true,
                     .pause = 1},
                    {.row = 19,
                     .pieces = {{"Make sure you have typed VALID drive & directory names", 7}},
                     .pause = 1},
                    {21, {{"press any key to continue", 15}}},
                });
    park(pc);
    wait_key_or_abort(pc, state.last_key);
    pc.change_directory(state.menu_directory);
    hand_over_to_menu(pc);
}

void on_failure_show_program_not_found(void* context) {
    show_program_not_found(*static_cast<ToolState*>(context));
}

// Rows 5 and 6 of the working screen.
void print_destination(ToolState& state) {
    print_lines(state.pc, {
                              {5,
                               {{"Logging on to the Zorvant drive    .... [", 7},
                                {state.config.install_drive, 14},
                                {":", 14},
                                {"]", 7}}},
                              {6,
                               {{"Changing to the Zorvant directory  .... [", 7},
                                {"\\", 14},
                                {state.menu_dir_text, 14},
                                {"]", 7}}},
                          });
}

// Asks before an existing entry is replaced; the answer in last_key.
void ask_overwrite(ToolState& state) {
    Platform& pc = state.pc;
    const std::string& name = state.words[0];
    print_lines(pc,
                {
                    {7, {{dash_rule, 6}}},
                    {9,
                     {{"WARNING ", 4},
                      {"--- There is an EXISTING [", 7},
                      {name, 14},
                      {".BAT", 14},
                      {"]", 7}}},
                    {11, {{dash_rule, 6}}},
                },
                6);
    print_lines(pc, {
                        {.row = 15, .pieces = {}, .open = true, .beep = true, .pause = 1},
                        {15,
                         {{"press (", 7},
                          {"A", 15},
                          {") to ", 7},
                          {"ABORT", 15},
                          {" making the NEW batch file.", 7}}},
                        {16,
                         {{"press ", 7},
                          {"any other key", 15},
                          {" to ", 7},
                          {"OVERWRITE", 15},
                          {" the existing file.", 7}}},
                    });
    park(pc);
    wait_key_or_abort(pc, state.last_key);
}

// The program line: the name and the parameters given, CALL for a batch
// file so that the lines after it still run.
std::string program_line(const CommandWords& words, std::string_view kind) {
    std::string line = kind == ".BAT" ? "CALL " : "";
    line += words[3];
    for (std::size_t i = 4; i < 8; ++i) {
        if (!words[i].empty()) {
            line += " " + words[i];
        }
    }
    return line;
}

void write_entry(ToolState& state, std::string_view path, std::string_view kind) {
    Platform& pc = state.pc;
    const CommandWords& words = state.words;
    const Configuration& config = state.config;
    const Platform::FileHandle file = pc.open_output(path);
    write_batch_header(pc, file);
    pc.write_line(file, words[1] + ":");
    pc.write_line(file, "cd\\" + words[2]);
    pc.print_line("");
    pc.write_line(file, program_line(words, kind));
    pc.print_line("");
    pc.write_line(file, "cd\\");
    pc.write_line(file, config.install_drive + ":");
    pc.write_line(file, "cd\\" + config.install_dir_name);
    pc.print_line("");
    pc.write_line(file, state.menu_dir_text != config.install_dir_name ? "GO GAMES" : "GO");
    pc.close(file);
}

// The search's file test. A wildcard would match some file, but the entry
// runs the program by the name as typed, which DOS never finds.
bool program_file_exists(Platform& pc, std::string_view path) {
    return path.find_first_of("*?") == std::string_view::npos && file_exists(pc, path);
}

bool is_read_only_file(Platform& pc, std::string_view path) {
    const std::optional<FoundEntry> found = find_first_entry(pc, path, 0);
    return found && (found->attributes & file_attribute::read_only) != 0;
}

}  // namespace

void make_menu_entry(ToolState& state) {
    Platform& pc = state.pc;
    const CommandWords& words = state.words;
    if (words[1].empty() || words[2].empty() || words[3].empty()) {
        state.last_key.clear();
        show_not_enough_parameters(pc, state.last_key);
        show_command_line_help(pc, state.current_drive_letter);
        end_run(pc);
    }

    const std::string program_base = words[1] + ":\\" + words[2] + "\\" + words[3];
    pc.arm_trap(&on_failure_show_program_not_found, &state);
    const std::string& name = words[0];
    const std::string entry_path = state.menu_directory + "\\" + name + ".BAT";
    const std::string backup_path = state.menu_directory + "\\" + name + ".BAK";
    // Refused as a name DOS cannot use is, before any file is touched: DOS
    // would take a path in the name as a place outside the menu directory
    // and a device name as the device, and a read-only entry or backup could
    // be neither replaced nor kept.
    if (!is_plain_file_name(name) || is_device_name(name) || is_read_only_file(pc, entry_path) ||
        is_read_only_file(pc, backup_path)) {
        show_program_not_found(state);
    }

    std::string_view kind;
    if (program_file_exists(pc, program_base + ".BAT")) {
        kind = ".BAT";
    } else if (program_file_exists(pc, program_base + ".COM")) {
        kind = ".COM";
    } else {
        pc.print_line(program_base + ".EXE");
        if (!program_file_exists(pc, program_base + ".EXE")) {
            show_program_not_found(state);
        }
        kind = ".EXE";
    }

    show_working_banner(pc);
    print_destination(state);
    pc.change_directory(state.menu_directory);

    if (file_size(pc, entry_path) != 0) {
        ask_overwrite(state);
        if (state.last_key == abort_key) {
            hand_over_to_menu(pc);
        }
        // Any backup goes, an empty one too: the rename could not replace it.
        if (file_exists(pc, backup_path)) {
            pc.delete_files(backup_path);
        }
        pc.rename_file(entry_path, backup_path);
        state.entry_backup = backup_path;
        show_working_banner(pc);
        print_destination(state);
    }

    print_lines(
        pc,
        {{7,
          {{"Creating your new Zorvant file     .... [", 7}, {name, 14}, {".BAT", 14}, {"]", 7}}}});
    state.entry_in_writing = entry_path;
    write_entry(state, entry_path, kind);
    state.entry_in_writing.clear();
    state.entry_backup.clear();
    print_lines(pc, {{11, {{"DONE!", 15}}}});

    if (file_size(pc, entry_path) == 0) {
        show_create_problem(state);
        show_command_line_help(pc, state.current_drive_letter);
        end_run(pc);
    }

    print_lines(
        pc,
        {
            {15, {{"At any DOS prompt you can type ", 7}, {"GO", 14}, {" or ", 7}, {"GAMES", 14}}},
            {16, {{"& it will display an ", 7}, {"Zorvant ", 14}, {"MAGIC MENU", 9}}},
            {19, {{"press any key to continue", 15}}},
        });
    park(pc);
    wait_key_or_abort(pc, state.last_key);
    pc.clear_screen();
    hand_over_to_menu(pc);
}

}  // namespace zv::zorvant
