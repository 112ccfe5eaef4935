#pragma once
// What a forked child does until it is the host program: every signal
// action back to the default, the session or process group it is to have,
// its folder entered by descriptor, its standard streams, no descriptor of
// zorpc's left but those it is to inherit, an empty signal mask, then the
// program's own descriptor executed. Only async-signal-safe calls: zorpc has threads.

#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zv::pc {

enum class Becoming {
    own_session,     // headless: no terminal to reach
    group_in_front,  // its own process group, in front on the terminal
    own_group,       // its own process group, zorpc being in the background
    // a session of its own whose controlling terminal is its standard input
    // (a pseudo-terminal of the PC's)
    terminal_session,
};

struct ChildPlaces {
    int program;         // a descriptor of the file to execute
    int working_folder;  // a descriptor of the folder to run in
    int streams[3];      // for standard input, output, error; -1: zorpc's
    int report;          // where the errno goes when the start fails
    Becoming becoming;
    char* const* environment = nullptr;  // null: zorpc's own
    // Descriptors above the standard streams that it keeps, at the same
    // numbers (the folders a DOSBox run mounts).
    std::span<const int> inherited = {};
};

// The null-ended array of pointers into words that exec takes (words must
// outlive it).
std::vector<char*> pointers_to(std::vector<std::string>& words);

// Never returns: the child is the program, or it has reported why not on
// places.report and exited.
[[noreturn]] void become_program(const ChildPlaces& places, char* const argv[]);

// Forks a child that becomes the program (places.report is made here) and
// waits until it runs or has failed. on_forked runs in zorpc right after the
// fork, while every signal still waits blocked, so that a signal that ends
// zorpc from then on can end the child too. pid: the child (reap it also
// when error is set), or -1 when none could be made; error: an errno, 0
// once the program runs.
struct ProgramStart {
    pid_t pid = -1;
    int error = 0;
};
ProgramStart start_program(ChildPlaces places, char* const argv[],
                           const std::function<void(pid_t)>& on_forked = {});

}  // namespace zv::pc
