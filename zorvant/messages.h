#pragma once
// The message screens of the start-up and the dispatch.

#include <string_view>

#include "zorvant/tool_state.h"

namespace zv::zorvant {

// A word 1 that belongs to the system; waits for a key into last_key.
void show_reserved_name(ToolState& state, std::string_view name);
// An entry (word 1) that could not be made, with the command line as typed;
// waits for a key into last_key.
void show_create_problem(ToolState& state);
// Closes every file and advises a re-installation (the abort form after
// last_key "ABORT"); no key wait, the caller ends the run.
void show_reinstall_advice(ToolState& state);

// The error trap's handler (context: the ToolState): the advice, then end_run.
void on_failure_advise_reinstall(void* context);

}  // namespace zv::zorvant
