#include "app/machine_setup.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "app/builtin_programs.h"
#include "app/data_dir.h"
#include "common/installation_names.h"
#include "pc/standard_parts.h"
#include "pc/terminal/keys.h"

namespace zv::app {

namespace {

constexpr int drive_a = 0;
constexpr int drive_c = 2;

int drive_of(std::string_view dos_path) {
    return std::toupper(static_cast<unsigned char>(dos_path[0])) - 'A';
}

// A folder of zorpc's own on the host, made if need be; a run-time failure
// that says which, and where its place comes from, when it cannot be.
void make_folder(const std::filesystem::path& folder, bool headless) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(
            "cannot make the folder " + folder.string() + ": " + error.message() +
            (headless ? " (TMPDIR is where headless runs make theirs)"
                      : " (the data folder is $XDG_DATA_HOME/zorpc, else "
                        "$HOME/.local/share/zorpc: set either to a folder of yours)"));
    }
}

}  // namespace

MachineSetup machine_setup(const Options& options) {
    MachineSetup setup;
    pc::MachineConfig& config = setup.config;
    config = pc::with_standard_parts(std::move(config));
    config.programs = &builtin_program;
    std::filesystem::path default_c;
    std::filesystem::path default_printer;
    if (options.headless) {
        setup.scratch = std::make_unique<pc::ScratchFolder>();
        default_c = setup.scratch->path() / "C";
        default_printer = setup.scratch->path() / "PRN.TXT";
    } else {
        const std::filesystem::path data = user_data_directory();
        default_c = data / "C";
        default_printer = data / "PRN.TXT";
    }
    const bool c_mapped = std::ranges::any_of(
        options.drives, [](const DriveOption& drive) { return drive.drive == drive_c; });
    if (!c_mapped) {
        make_folder(default_c, options.headless);
        config.drives[drive_c] = pc::DriveMapping{default_c, false, std::nullopt};
    }
    if (const auto disk = distribution_disk()) {
        config.drives[drive_a] = pc::DriveMapping{*disk, true, std::nullopt};
    } else {
        std::cerr << "zorpc: the distribution disk was not found; drive A: is empty\n";
    }
    for (const DriveOption& drive : options.drives) {
        config.drives[static_cast<std::size_t>(drive.drive)] = drive.mapping;
    }

    config.start_drive = options.start_directory ? drive_of(*options.start_directory) : drive_c;
    if (!config.drives[static_cast<std::size_t>(config.start_drive)]) {
        throw StartError(std::string("drive ") + char('A' + config.start_drive) +
                         ": is not mapped to a folder");
    }
    config.mouse_driver = options.mouse;
    config.virtual_clock = options.clock;
    config.pacing_microseconds = options.speed_microseconds;
    config.printer_file = options.printer.value_or(default_printer);
    config.dosbox_program = options.dosbox.value_or(std::filesystem::path());
    config.dosbox_settings = options.dosbox_conf.value_or(std::filesystem::path());
    if (!options.printer) {
        make_folder(default_printer.parent_path(), options.headless);
    }
    return setup;
}

void prepare_start(pc::Machine& machine, const Options& options) {
    pc::DosFileSystem& files = machine.files();
    if (options.start_directory &&
        files.change_directory(*options.start_directory) != pc::DosError::none) {
        throw StartError("--cd: no such directory: " + *options.start_directory);
    }
    const auto installed = files.attributes(install_directory);
    if (files.drive_present(drive_c) &&
        !(installed.ok() && (installed.value & pc::attribute::directory) != 0)) {
        machine.print_line("Zorvant is not installed yet: type A: and then ZORVANT to install it.");
        if (!options.headless) {
            machine.print_line(pc::terminal_host_keys_help);
        }
    }
}

}  // namespace zv::app
