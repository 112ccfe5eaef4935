#pragma once
// The command line of zorpc.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/drives/file_system.h"

namespace zv::app {

struct DriveOption {
    int drive = 0;  // 0 = A
    pc::DriveMapping mapping;
};

struct Options {
    std::vector<DriveOption> drives;
    std::optional<std::string> start_directory;  // --cd, a DOS path with its drive
    std::optional<std::string> run_line;
    bool mouse = true;
    std::optional<DosDateTime> clock;
    int speed_microseconds = 200;
    std::optional<std::filesystem::path> printer;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    double timeout_seconds = 60;
    std::optional<std::filesystem::path> screen_out;
    std::optional<std::filesystem::path> attrs_out;
    std::optional<std::filesystem::path> screenshot;   // PNG, or HTML for *.html
    std::optional<std::filesystem::path> font;         // the console font of PNG screenshots
    std::optional<std::filesystem::path> dosbox;       // DOSBox for DOS programs
    std::optional<std::filesystem::path> dosbox_conf;  // the user's DOSBox settings
    std::optional<std::filesystem::path> sound_out;    // a WAV file of the speaker
    bool mute = false;                                 // no host audio, no bell
};

// Either the options, or what main returns at once (help, version, a bad
// option: reported on the way).
struct ParsedCommandLine {
    std::optional<Options> options;
    int exit_code = 0;
};

ParsedCommandLine parse_command_line(int argc, char** argv);

// "MM-DD-YYYY HH:MM:SS"; nothing for another text or an impossible moment.
std::optional<DosDateTime> parse_clock(std::string_view text);
// "X=DIR" or "X=DIR:ro"; nothing when malformed (the folder is not checked).
std::optional<DriveOption> parse_drive(std::string_view text);

}  // namespace zv::app
