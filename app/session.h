#pragma once
// One run of the machine, as both modes share it: set up the machine from
// the options, start its front end, boot to the prompt until it stops,
// write the screen files. Returns the exit status.

#include <functional>
#include <memory>

#include "app/options.h"
#include "app/watchdog.h"
#include "pc/machine/front_end.h"

namespace zv::app {

inline constexpr int status_failed = 1;
inline constexpr int status_bad_input = 2;

// Made once the machine is ready, so that a front end that takes the
// terminal does so only then; may throw std::runtime_error.
using FrontEndMaker = std::function<std::unique_ptr<pc::FrontEnd>()>;

// The watchdog is armed by the caller, before it reads anything; the run
// disarms it once the machine has stopped. host_audio: the speaker plays on
// this machine's audio (unless muted).
int run_session(const Options& options, const FrontEndMaker& make_front_end, Watchdog& watchdog,
                bool host_audio);

}  // namespace zv::app
