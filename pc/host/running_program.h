#pragma once
// The host program running now, whichever runner started it, so that
// zorpc's end ends it with what it started (TERM, then KILL after a grace
// time; see pc/runtime/exit_actions.h).

#include <sys/types.h>

#include <chrono>

namespace zv::pc {

// How long what a host program left running is read after the program's
// end at most, when that goes on writing without pause: then the run goes
// on and leaves it.
inline constexpr auto leftover_reading = std::chrono::milliseconds(250);

// Makes group (the child's pid and process group) the running host program;
// end_descriptor is readable once it has ended (-1: none), in_front whether
// its group is in front on zorpc's terminal. Called between the fork and the
// exec, while zorpc's signals are blocked, so that none finds it unknown.
void set_running_host_program(pid_t group, int end_descriptor, bool in_front);
// Reaps the running host program once it has ended (a wait that
// finds it ended, WNOWAIT, came first): forgets it before it is reaped,
// since until then its group cannot be anyone else's, and closes its end
// descriptor (set to -1). Its exit status, 128 + the signal that ended it,
// or -1.
int reap_running_host_program(pid_t child, int& end_descriptor);

// Ends the host program running now, with its process group
// (async-signal-safe; any thread).
void end_running_host_program();

// Puts group in front on the terminal on standard input (async-signal-safe).
void put_in_front(pid_t group);

}  // namespace zv::pc
