#include "pc/runtime/exit_actions.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>

namespace zv::pc::exit_actions {

namespace {

constexpr auto steps = static_cast<std::size_t>(Step::count);
std::array<std::atomic<Action>, steps> actions{};
std::atomic<bool> installed{false};
std::terminate_handler previous_terminate = nullptr;

// Every signal whose default action ends the process, besides the
// real-time ones.
constexpr std::array<int, 22> fatal_signals = {
    SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGSEGV,
    SIGBUS,  SIGFPE,  SIGILL,    SIGABRT, SIGTRAP, SIGSYS};

// The kernel raises SIGPIPE and SIGXFSZ for a write of this process as if
// the process had sent them itself.
bool raised_by_own_write(int signal, const siginfo_t* info) {
    return (signal == SIGPIPE || signal == SIGXFSZ) && info != nullptr &&
           info->si_code == SI_USER && info->si_pid == getpid();
}

void on_signal(int signal, siginfo_t* info, void*) {
    if (raised_by_own_write(signal, info)) {
        return;  // the write fails with EPIPE or EFBIG
    }
    run();
    // With the default action back, the signal ends the process: at once
    // for one sent, when the handler returns for a fault.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void on_terminate() {
    run();
    if (previous_terminate != nullptr) {
        previous_terminate();
    }
    std::abort();
}

}  // namespace

void set(Step step, Action action) {
    actions[static_cast<std::size_t>(step)].store(action);
}

void install() {
    if (installed.exchange(true)) {
        return;
    }
    struct sigaction action {};
    action.sa_sigaction = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    for (int signal : fatal_signals) {
        sigaction(signal, &action, nullptr);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaction(signal, &action, nullptr);
    }
    previous_terminate = std::set_terminate(on_terminate);
    std::atexit(run);
}

void run() {
    // Taking each action out first makes a second run (a signal during this
    // one, the terminate handler's abort) find nothing left to do.
    for (std::atomic<Action>& slot : actions) {
        if (const Action action = slot.exchange(nullptr)) {
            action();
        }
    }
}

}  // namespace zv::pc::exit_actions
