#pragma once
// What must happen on every way out of zorpc that can still run code: a
// normal end, std::exit, std::terminate, and every signal whose default
// action ends the process (the crash signals included). The terminal is
// given back first, then host programs still running are ended, then
// zorpc's scratch files go; then the signal ends the process as it would
// have, so that the exit status tells.
//
// SIGPIPE and SIGXFSZ that a write of zorpc's own raised are not fatal:
// that write fails with EPIPE or EFBIG instead, and the DOS program that
// made it sees a failed write. Sent by another process, they end zorpc as
// the others do.
//
// Actions run with async-signal-safe calls only, each at most once.

namespace zv::pc::exit_actions {

enum class Step { restore_terminal, end_host_programs, remove_scratch, count };

using Action = void (*)();

// The action of a step (one each; a later call replaces it).
void set(Step step, Action action);

// The handlers; once per process, later calls do nothing.
void install();

// Runs every step's action that has not run yet, in step order.
void run();

}  // namespace zv::pc::exit_actions
