#pragma once
// The two ways zorpc runs a machine. Each returns the exit status.

#include "app/options.h"

namespace zv::app {

// No terminal: input from the script, the screen in memory.
int run_headless(const Options& options);
// On the user's terminal.
int run_interactive(const Options& options);

}  // namespace zv::app
