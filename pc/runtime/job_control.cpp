#include "pc/runtime/job_control.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace zv::pc::job_control {

namespace {

using Action = void (*)();

constexpr auto steps = static_cast<std::size_t>(Step::count);
std::array<std::atomic<Action>, steps> stops{};
std::array<std::atomic<Action>, steps> go_ons{};
std::atomic<bool> installed{false};
std::atomic<int> holds{0};
std::atomic<int> waiting_stop{0};  // a SIGTSTP that came during a hold

constexpr std::array<int, 3> stop_signals = {SIGTSTP, SIGTTIN, SIGTTOU};

void run(const std::array<std::atomic<Action>, steps>& actions, bool backwards) {
    for (std::size_t i = 0; i < steps; ++i) {
        if (const Action action = actions[backwards ? steps - 1 - i : i].load()) {
            action();
        }
    }
}

void stop_now(int signal) {
    run(stops, false);
    // Stopped as the signal's own action stops: raised again with that
    // action and let through alone. The call that lets it through returns
    // when the process goes on.
    struct sigaction fallback {};
    struct sigaction handled {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, &handled);
    raise(signal);
    sigset_t just;
    sigset_t before;
    sigemptyset(&just);
    sigaddset(&just, signal);
    pthread_sigmask(SIG_UNBLOCK, &just, &before);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    sigaction(signal, &handled, nullptr);
    run(go_ons, true);
}

void on_stop_signal(int signal) {
    const int saved_errno = errno;
    if (signal == SIGTSTP && holds.load() > 0) {
        waiting_stop.store(signal);
    } else {
        stop_now(signal);
    }
    errno = saved_errno;
}

}  // namespace

void set(Step step, Actions actions) {
    stops[static_cast<std::size_t>(step)].store(actions.stop);
    go_ons[static_cast<std::size_t>(step)].store(actions.go_on);
}

void install() {
    if (installed.exchange(true)) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (int signal : stop_signals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    for (int signal : stop_signals) {
        sigaction(signal, &action, nullptr);
    }
}

void suspend() {
    raise(SIGTSTP);
}

Hold::Hold() {
    holds.fetch_add(1);
}

Hold::~Hold() {
    if (holds.fetch_sub(1) == 1) {
        if (const int signal = waiting_stop.exchange(0)) {
            raise(signal);
        }
    }
}

}  // namespace zv::pc::job_control
