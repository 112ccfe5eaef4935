#include <optional>

#include "common/command_line.h"
#include "common/dos_queries.h"
#include "common/installation_names.h"
#include "common/mouse.h"
#include "zorvant/batch_files.h"
#include "zorvant/commands.h"
#include "zorvant/configuration_file.h"
#include "zorvant/help_screens.h"
#include "zorvant/messages.h"
#include "zorvant/tool_state.h"
#include "zorvant/zorvant_main.h"

namespace zv::zorvant {
namespace {

bool missing(Platform& pc, std::string_view path) {
    return file_size(pc, path) == 0;
}

// Started from another drive than C: with no words or INSTALL, the user has
// the distribution disk at hand: a damaged installation is then installed
// again as a first installation is, rather than refused.
bool may_install_again(const ToolState& state) {
    const std::string& command = state.words[0];
    return std::string_view(state.start_directory).substr(0, 1) != install_drive_letter &&
           (command.empty() || command == "INSTALL");
}

// The trap's handler while ZOR.CFG is read for such a run: one that cannot be
// read gives way to the first installation's.
void on_unreadable_configuration(void* context) {
    ToolState& state = *static_cast<ToolState*>(context);
    state.pc.close_all();
    state.config = Configuration{};
    first_installation(state);
}

bool is_reserved_name(std::string_view word) {
    return word.substr(0, 3) == "ZOR" || word == "AUTOEXEC" || word == "GAMES" || word == "GO";
}

[[noreturn]] void dispatch(ToolState& state) {
    Platform& pc = state.pc;
    const std::string& command = state.words[0];
    if (is_reserved_name(command)) {
        show_reserved_name(state, command);
        end_run(pc);
    }
    if (command.empty()) {
        show_parameter_overview(pc, state.current_drive_letter);
        end_run(pc);
    }
    if (command == "HELP") {
        show_command_line_help(pc, state.current_drive_letter);
        end_run(pc);
    }
    if (command == "INSTALL") {
        run_installation(state, version_text);
        // An aborted upgrade leaves the old marker, so the menu starts.
        if (!missing(pc, install_marker_path)) {
            start_menu_program(pc);
        }
        show_reinstall_advice(state);
        end_run(pc);
    }
    if (command == "CFG") {
        run_configuration_screen(pc, state.mouse_buttons);
        start_menu_program(pc);
    }
    if (command == "DEL" || command == "SHOW") {
        (command == "DEL" ? run_delete_command : run_show_command)(
            pc, state.words[1], state.menu_directory, state.config.install_drive,
            state.menu_dir_text);
        pc.clear_screen();
        end_run(pc);
    }
    make_menu_entry(state);
}

}  // namespace

void end_run(Platform& pc) {
    pc.set_colour(7, 0);
    pc.show_cursor(true);
    pc.end_program();
}

void start_menu_program(Platform& pc) {
    pc.clear_screen();
    pc.change_directory(install_directory);
    hand_over_to_menu(pc);
}

void hand_over_to_menu(Platform& pc) {
    pc.start_in_place(menu_program_path, "");
}

void zorvant_main(Platform& pc) {
    // The trap's handler may run after this frame is gone: the run's values
    // live outside it, made new for every run.
    static std::optional<ToolState> run;
    run.emplace(pc);
    ToolState& state = *run;

    MouseState mouse;
    const int buttons = mouse_reset(pc, mouse);
    state.mouse_buttons = buttons >= 1 && buttons <= 3 ? buttons : 0;

    CommandTail tail = read_command_tail(pc);
    state.command_tail = std::move(tail.command_tail);
    state.start_directory = std::move(tail.start_directory);
    state.words = command_words(state.command_tail);

    // The system counts as installed with the marker, ZOR.CFG and the game
    // directory's GO.BAT; the other files are noted for repair or advice.
    if (missing(pc, install_marker_path) || missing(pc, configuration_path) ||
        missing(pc, game_go_batch_path)) {
        first_installation(state);
    }
    const bool go_missing = missing(pc, go_batch_path);
    const bool tool_batch_missing = missing(pc, tool_batch_path);
    const bool games_missing = missing(pc, games_batch_path);
    const bool program_missing = missing(pc, tool_program_path) || missing(pc, menu_program_path);

    // Until the trap is armed a failure ends the run with a one-line report
    // that names the step.
    const bool in_game_directory = state.start_directory == game_directory;
    pc.set_location(6);
    if (!in_game_directory) {
        pc.change_directory(install_directory);
    }

    // Repaired with the fixed values: the configuration is not read yet.
    pc.set_location(7);
    if (go_missing) {
        write_go_batch(pc, go_batch_path, install_drive_letter, install_dir_name);
    }
    if (tool_batch_missing) {
        write_tool_batch(pc, tool_batch_path, tool_program_path);
    }
    if (games_missing) {
        write_games_batch(pc, games_batch_path, install_drive_letter, install_dir_name);
    }
    const bool install_again = may_install_again(state);
    if (program_missing && !install_again) {
        show_reinstall_advice(state);
        end_run(pc);
    }

    pc.arm_trap(install_again ? &on_unreadable_configuration : &on_failure_advise_reinstall,
                &state);
    pc.set_location(10);
    read_configuration(pc, configuration_path, state.config, state.mouse_buttons);
    if (program_missing) {
        // The settings read survive, as an upgrade keeps them.
        first_installation(state);
    }
    pc.arm_trap(&on_failure_advise_reinstall, &state);

    state.menu_dir_text = state.config.install_dir_name;
    if (in_game_directory) {
        state.menu_directory = game_directory;
        state.menu_dir_text += "\\" + std::string(game_menu_word);
    }

    // Checked before every command: no entry name is longer than DOS allows.
    if (state.words[1].size() > 8) {
        show_create_problem(state);
        show_command_line_help(pc, "");
        end_run(pc);
    }

    DriveAndDirectory current;
    drive_and_directory(pc, current);
    state.current_drive_letter = std::string(1, static_cast<char>('@' + current.drive));

    dispatch(state);
}

}  // namespace zv::zorvant
