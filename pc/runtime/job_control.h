#pragma once
// Stop and go: SIGTSTP, SIGTTIN and SIGTTOU stop zorpc as they stop any
// program (in a process group that no shell could continue, the kernel drops
// them), but first each part that changed something outside the process
// undoes it for the while: the terminal is given back as the user had it,
// and the host program running now stops too. When zorpc goes on (SIGCONT,
// the shell's fg), each part goes on again, the last stopped first.
//
// A SIGTSTP that comes while the terminal is being written (a Hold lives)
// waits until the writing is done, so that no sequence is cut in two; one
// of the other two comes from the terminal itself, for an access from the
// background that cannot go on anyway, and stops at once.
//
// The actions run inside the signal handler: async-signal-safe calls only.
// In a terminal session every other thread blocks these signals, so the
// handler runs on the machine's thread, between two of its steps.

#include <cstddef>

namespace zv::pc::job_control {

enum class Step { terminal, host_program, count };

struct Actions {
    void (*stop)() = nullptr;
    void (*go_on)() = nullptr;
};

// The actions of a step (one each; a later call replaces them).
void set(Step step, Actions actions);

// The handlers; once per process, later calls do nothing.
void install();

// Stops zorpc as a SIGTSTP does (the host key for it).
void suspend();

// While one lives, SIGTSTP waits; at the last one's end it stops zorpc.
class Hold {
  public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

}  // namespace zv::pc::job_control
