#include "pc/host/dosbox/runner.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "pc/host/dosbox/config.h"
#include "pc/host/program.h"
#include "pc/runtime/host_files.h"
#include "pc/runtime/scratch_folder.h"
#include "platform/text.h"

namespace zv::pc {

namespace {

namespace fs = std::filesystem;

std::string root_of(int drive) {
    return std::string(1, static_cast<char>('A' + drive)) + ":\\";
}

std::optional<fs::path> find_dosbox(const fs::path& configured) {
    if (!configured.empty()) {
        return is_host_executable(configured) ? std::optional(configured) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path == nullptr ? "" : path;
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        folders.remove_prefix(end == std::string_view::npos ? folders.size() : end + 1);
        // An empty entry would mean the current folder: never looked in.
        if (!folder.empty() && is_host_executable(fs::path(folder) / "dosbox")) {
            return fs::path(folder) / "dosbox";
        }
    }
    return std::nullopt;
}

bool display_available() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// Why DOSBox cannot take a name of a DOS path as ours, if it cannot: it
// finds a host name by its bytes, so an alias of ours (made by our rules;
// DOSBox has its own) is not what it knows, and it reaches no name with a
// byte past ASCII (our code page 437 letters are UTF-8 on the host).
std::optional<std::string> dosbox_refusal(const DosFileSystem& files, const DosPath& path) {
    DosPath walked{path.drive, {}};
    for (const std::string& component : path.components) {
        walked.components.push_back(component);
        const DosResult<std::string> host_name = files.host_name(walked.text());
        if (host_name.ok() && std::ranges::any_of(host_name.value, [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            })) {
            return "DOSBox cannot reach " + component + " (give it a name in ASCII)";
        }
        if (!host_name.ok() || to_upper(host_name.value) != component) {
            return "DOSBox may know " + component + " by another name (give it an 8.3 name)";
        }
    }
    return std::nullopt;
}

// A descriptor of each drive's folder as the drive holds it, above the
// standard streams so that the child keeps it at the same number.
std::vector<UniqueFd> drive_folders(const DosFileSystem& files) {
    std::vector<UniqueFd> folders(26);
    for (int drive = 0; drive < 26; ++drive) {
        DosResult<UniqueFd> root = files.open_entry(root_of(drive));
        if (files.drive_present(drive) && root.ok()) {
            folders[drive] = UniqueFd(::fcntl(root.value.get(), F_DUPFD_CLOEXEC, 3));
        }
    }
    return folders;
}

std::optional<std::string> read_settings(const fs::path& file) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(file, error) || !in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// DOSBox reports a fatal error on its output and still exits with status 0.
std::optional<std::string> fatal_error(std::string_view output) {
    constexpr std::string_view mark = "Exit to error: ";
    const std::size_t start = output.find(mark);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = output.substr(start + mark.size());
    return trim_blanks(rest.substr(0, rest.find_first_of("\r\n")));
}

// What DOSBox is to do for the program; a refusal instead when it cannot.
std::optional<DosboxStart> describe_start(const DosFileSystem& files, const std::string& dos_path,
                                          const std::vector<std::string>& words,
                                          const std::vector<UniqueFd>& folders,
                                          const fs::path& settings_file, std::string& refusal) {
    DosboxStart start;
    for (int drive = 0; drive < 26; ++drive) {
        if (folders[drive].valid()) {
            start.mounts.push_back(
                DosboxMount{drive, folders[drive].get(), files.drive_read_only(drive)});
        }
    }
    start.current_drive = files.current_drive();
    const DosResult<std::string> directory = files.current_directory(start.current_drive);
    const DosResult<DosPath> current =
        files.parse(root_of(start.current_drive) + (directory.ok() ? directory.value : ""));
    const DosResult<DosPath> program = files.parse(dos_path);
    if (!directory.ok() || !current.ok() || !files.host_path(current.value.text()).ok() ||
        !program.ok()) {
        refusal = "the current directory cannot be reached";
        return std::nullopt;
    }
    for (const DosPath* path : {&current.value, &program.value}) {
        if (const std::optional<std::string> why = dosbox_refusal(files, *path)) {
            refusal = *why;
            return std::nullopt;
        }
    }
    start.current_directory = directory.value;
    start.program = program.value.text();
    start.words = words;
    if (!settings_file.empty()) {
        const std::optional<std::string> settings = read_settings(settings_file);
        if (!settings) {
            refusal = "the DOSBox settings file cannot be read";
            return std::nullopt;
        }
        start.user_settings = *settings;
    }
    return start;
}

}  // namespace

DosProgramRun run_in_dosbox(const DosFileSystem& files, const std::string& dos_path,
                            const std::string& name, const std::vector<std::string>& words,
                            const DosboxSetup& setup, FrontEnd* terminal) {
    const auto refused = [&](const std::string& why) {
        return DosProgramRun{1, "Cannot run " + name + ": " + why};
    };
    const std::optional<fs::path> dosbox = find_dosbox(setup.program);
    if (!dosbox) {
        return DosProgramRun{
            1, name + " is a DOS program: " +
                   (setup.program.empty() ? "install DOSBox to run it"
                                          : "the DOSBox program set for this PC cannot be run")};
    }
    if (!display_available()) {
        return DosProgramRun{1, name + " is a DOS program: DOSBox needs a display to run it"};
    }
    std::string refusal;
    const std::vector<UniqueFd> folders = drive_folders(files);
    const std::optional<DosboxStart> start =
        describe_start(files, dos_path, words, folders, setup.settings, refusal);
    if (!start) {
        return refused(refusal);
    }
    const DosboxConfig config = make_dosbox_config(*start);
    if (!config.refusal.empty()) {
        return refused(config.refusal);
    }

    CapturedRun run;
    try {
        // Removed with the folder when the run is over, or zorpc ends
        // during it. DOSBox runs in it too, so that nothing it may write
        // lands in a drive's folder.
        const ScratchFolder folder;
        const fs::path config_file = folder.path() / "dosbox.conf";
        write_host_file(config_file, config.text);
        const auto aside = terminal_aside(terminal);
        std::vector<int> inherited;
        for (const DosboxMount& mount : start->mounts) {
            inherited.push_back(mount.folder);
        }
        run = capture_host_program(*dosbox, {"-conf", config_file.string()}, folder.path(),
                                   inherited);
    } catch (const std::runtime_error&) {
        return refused("its DOSBox configuration cannot be written");
    }
    if (!run.run.started) {
        return refused(run.run.error);
    }
    if (const std::optional<std::string> error = fatal_error(run.output)) {
        return refused("DOSBox stopped: " + *error);
    }
    if (run.run.exit_code != 0) {
        return refused("DOSBox ended with status " + decimal(run.run.exit_code));
    }
    return DosProgramRun{0, ""};
}

}  // namespace zv::pc
