#pragma once
// The configuration file that DOSBox gets for one DOS program: the user's own
// settings (without their [autoexec]), then an [autoexec] section that mounts
// the machine's drives on the same host folders, goes to the same current
// drive and directory, runs the program with its words and exits, so that
// DOSBox ends when the program ends.
//
// A drive's folder reaches DOSBox as a descriptor it inherits, mounted as
// /proc/self/fd/N: the folder the drive holds, whatever became of its name,
// and no host path to quote. Every [autoexec] line runs as a batch line in
// DOSBox: "%" is doubled; what a batch line cannot carry is refused.

#include <string>
#include <vector>

namespace zv::pc {

struct DosboxMount {
    int drive = 0;    // 0 = A
    int folder = -1;  // a descriptor of the drive's folder that DOSBox inherits
    // DOSBox 0.74 mounts no folder read-only but a CD-ROM one: such drives
    // become CD-ROM drives there.
    bool read_only = false;
};

struct DosboxStart {
    std::vector<DosboxMount> mounts;
    int current_drive = 2;
    std::string current_directory;  // below the root: "" or "GAMES\KEEN"
    std::string program;            // absolute DOS path: "C:\GAMES\PLAY.EXE"
    std::vector<std::string> words;
    std::string user_settings;  // text of the user's DOSBox settings file
};

struct DosboxConfig {
    std::string text;     // the file's lines, LF-ended
    std::string refusal;  // why it cannot be made; empty when it was made
};

DosboxConfig make_dosbox_config(const DosboxStart& start);

}  // namespace zv::pc
