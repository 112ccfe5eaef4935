#include <optional>
#include <string>

#include "common/dos_queries.h"
#include "common/file_exists.h"
#include "zorvant/banners.h"
#include "zorvant/batch_files.h"
#include "zorvant/commands.h"
#include "zorvant/configuration_file.h"
#include "zorvant/help_screens.h"
#include "zorvant/messages.h"
#include "zorvant/screen.h"

namespace zv::zorvant {
namespace {

bool holds_files(Platform& pc, std::string_view directory) {
    return file_exists(pc, std::string(directory) + "\\*.*");
}

// A folder that holds no normal file may still be there: DOS then refuses to
// make it again, and it is used as it is.
void make_unless_there(Platform& pc, std::string_view directory) {
    const std::optional<FoundEntry> found =
        find_first_entry(pc, directory, file_attribute::directory);
    if (!found || (found->attributes & file_attribute::directory) == 0) {
        pc.make_directory(directory);
    }
}

void print_dot(Platform& pc) {
    pc.set_colour(7, 0);
    pc.print(".");
}

}  // namespace

bool run_installation(ToolState& state, std::string_view version) {
    Platform& pc = state.pc;
    show_parameter_overview(pc, state.current_drive_letter);
    print_lines(
        pc,
        {
            {21,
             {{"                            Press (", 7}, {"A", 15}, {") to ", 7}, {"ABORT.", 15}}},
            {23,
             {{"                  Press ", 7},
              {"any other key", 15},
              {" for ", 7},
              {"AUTO-INSTALLATION.", 15}}},
        });
    park(pc);
    wait_key_or_abort(pc, state.last_key);
    if (state.last_key == abort_key) {
        pc.set_colour(7, 0);
        return false;
    }

    // Until the marker is written again the next start installs afresh.
    if (file_size(pc, install_marker_path) != 0) {
        pc.delete_files(install_marker_path);
    }

    show_title_banner(pc);
    skip_lines(pc, 7, 2);
    pc.move_cursor(7, 1);
    pc.show_cursor(false);
    print_lines(
        pc,
        {{.row = 0,
          .pieces = {{"Installing/Upgrading", 15}, {" Zorvant", 14}, {" on your hard drive.", 7}},
          .open = true}});

    if (!holds_files(pc, state.menu_directory)) {
        make_unless_there(pc, state.menu_directory);
    }
    // The program files come from where the user started, unless that is
    // the installation itself.
    if (state.start_directory != install_directory && state.start_directory != game_directory) {
        pc.run_command("copy ZOR*.* " + state.menu_directory + " >nul");
    }
    print_dot(pc);
    if (!holds_files(pc, game_directory)) {
        print_dot(pc);
        make_unless_there(pc, game_directory);
    }
    const Configuration& config = state.config;
    write_games_batch(pc, games_batch_path, config.install_drive, config.install_dir_name);
    write_configuration(pc, configuration_path, configuration_scratch_path, config);
    print_dot(pc);
    write_go_batch(pc, go_batch_path, config.install_drive, config.install_dir_name);
    print_dot(pc);
    write_tool_batch(pc, tool_batch_path, tool_program_path);
    print_dot(pc);

    const Platform::FileHandle marker = pc.open_output(install_marker_path);
    pc.write_line(marker, "Zorvant Version" + std::string(version) + " installed!");
    pc.close(marker);
    pc.set_colour(7, 0);
    return true;
}

void first_installation(ToolState& state) {
    Platform& pc = state.pc;
    state.menu_directory = install_directory;
    // A refusal of DOS ends on the advice here too, not on a bare report.
    pc.arm_trap(&on_failure_advise_reinstall, &state);
    if (!run_installation(state, version_text)) {
        show_reinstall_advice(state);
        end_run(pc);
    }
    pc.run_command("copy c:\\zorvant\\go.bat c:\\zorvant\\games\\go.bat >nul");
    pc.run_command("copy c:\\zorvant\\zorvant.bat c:\\zorvant\\games\\zorvant.bat >nul");
    if (file_size(pc, install_marker_path) == 0) {
        show_reinstall_advice(state);
        end_run(pc);
    }
    pc.change_directory(install_directory);
    hand_over_to_menu(pc);
}

}  // namespace zv::zorvant
