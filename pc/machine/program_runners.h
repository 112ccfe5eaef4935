#pragma once
// What the machine needs from outside itself to run what a command line
// names: the command interpreter that COMSPEC names, host executables and
// real DOS programs. The machine owns these interfaces; shell/ and host/
// implement them, and whoever assembles a PC hands them in.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives/file_system.h"
#include "pc/machine/front_end.h"
#include "platform/platform.h"

namespace zv::pc {

class Machine;

using ProgramMain = void (*)(Platform& platform);
// The entry routine of a built-in program ("zorvant", "zor", "zorsav"), or
// null for an unknown name.
using ProgramTable = ProgramMain (*)(std::string_view name);

class CommandShell {
  public:
    virtual ~CommandShell() = default;
    // Runs one command line for a program ("run a command line and
    // continue"): no prompt is printed.
    virtual void run_line(Machine& machine, std::string_view line) = 0;
    // The prompt session: runs the batch file at autoexec_path when it exists
    // (empty for none), then reads and runs typed lines until EXIT.
    virtual void run_session(Machine& machine, std::string_view autoexec_path) = 0;
};

// Takes a program's output as it comes, block by block; false once it
// takes nothing more (a full disk or pipe file): the program's output is
// closed then, as a write error tells a DOS program.
using OutputSink = std::function<bool(std::string_view bytes)>;

// A program's standard input and output as its command line redirects them
// (a DOS file, or a stage of a pipe); unset ones stay the keyboard and the
// screen.
struct ProgramStreams {
    bool input_redirected = false;
    // What it reads then, from its start: a descriptor of the host file (a
    // DOS file's, a pipe file's; O_PATH will do), or -1 for nothing (a
    // device).
    int input_file = -1;
    OutputSink output;
};

// One start of a host executable.
struct HostStart {
    std::filesystem::path program;       // also its name to itself (argv[0])
    std::vector<std::string> arguments;  // argv[1..]
    std::filesystem::path working_directory;
    // It has the real terminal; else it runs headless, its input empty.
    bool on_terminal = false;
    ProgramStreams streams;
    // Headless: what it shows on the screen (its output when that is not
    // redirected, and its error output).
    OutputSink screen;
    // Descriptors of the program file and of its working folder as a
    // drive resolved them (DosFileSystem::open_entry): what runs, and in
    // which folder, whatever a race does to the paths above meanwhile. -1:
    // the paths are opened instead (zorpc's own tools).
    int program_file = -1;
    int working_folder = -1;
    // Descriptors above the standard streams that it keeps open, at the
    // same numbers (the drives' folders, for DOSBox).
    std::vector<int> inherited = {};
};

struct HostRun {
    bool started = false;
    int exit_code = 0;
    std::string error;  // why it could not start
};

struct DosboxSetup {
    std::filesystem::path program;   // empty: `dosbox` on PATH
    std::filesystem::path settings;  // the user's DOSBox settings file; empty: none
};

struct DosProgramRun {
    int exit_code = 0;
    std::string message;  // a one-line report when it did not run as it should
};

class HostPrograms {
  public:
    virtual ~HostPrograms() = default;
    // file: a descriptor of it (O_PATH will do).
    virtual bool is_host_executable(int file) = 0;
    // Runs a host program until it has ended; its output reaches its sinks
    // as it comes.
    virtual HostRun run_host(const HostStart& start) = 0;
    // Runs program on the PC's screen: on a pseudo-terminal whose output
    // goes to video memory, fed by the machine's keyboard and mouse (for a
    // program whose input and output nothing redirects).
    // program_file and working_folder: descriptors of what runs and where,
    // as the drive resolved them.
    virtual HostRun run_on_screen(Machine& machine, const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& working_directory, int program_file,
                                  int working_folder) = 0;
    // Runs the real DOS program at an absolute DOS path (name: its DOS name,
    // for the messages). terminal: the front end to step aside, or null.
    virtual DosProgramRun run_dos(const DosFileSystem& files, const std::string& dos_path,
                                  const std::string& name, const std::vector<std::string>& words,
                                  const DosboxSetup& setup, FrontEnd* terminal) = 0;
};

}  // namespace zv::pc
