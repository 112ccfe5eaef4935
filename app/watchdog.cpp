#include "app/watchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "pc/runtime/exit_actions.h"

namespace zv::app {

Watchdog::Watchdog(double seconds, double grace_seconds)
    : seconds_(seconds), grace_seconds_(grace_seconds) {
    if (seconds_ > 0) {
        thread_ = std::thread([this] { watch(); });
    }
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string Watchdog::message() const {
    char text[64];
    std::snprintf(text, sizeof text, "timed out after %g seconds", seconds_);
    return text;
}

void Watchdog::watch() {
    using Seconds = std::chrono::duration<double>;
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, Seconds(seconds_), [this] { return done_; })) {
        return;
    }
    fired_ = true;
    if (wake_.wait_for(lock, Seconds(grace_seconds_), [this] { return done_; })) {
        return;
    }
    std::fprintf(stderr, "zorpc: %s %s\n", message().c_str(),
                 machine_stopped_ ? "writing the files of its end"
                                  : "in a program that never asks for input");
    std::fflush(stderr);
    // The host program running now, the scratch folder: as on any way out.
    pc::exit_actions::run();
    _exit(1);
}

}  // namespace zv::app
