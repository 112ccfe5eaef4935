#include "pc/terminal/restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace zv::pc::terminal_restore {

namespace {

// Fixed storage, so that a signal handler can walk it: no allocation.
struct Undo {
    int fd = -1;
    bool modes = false;
    termios saved{};
    std::array<char, 128> bytes{};
    std::size_t length = 0;
};

std::array<Undo, 16> undos;
std::atomic<std::size_t> count{0};
std::atomic<bool> installed{false};
std::terminate_handler previous_terminate = nullptr;

constexpr std::array<int, 9> signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                        SIGBUS, SIGFPE,  SIGILL, SIGABRT};

void write_all(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written <= 0) {
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Restores and raises the signal again with its default action (the
// handler is reset on entry), which ends the process as the signal would
// have; a fault re-raised here is delivered when the handler returns.
void on_signal(int signal) {
    restore();
    std::raise(signal);
}

void on_terminate() {
    restore();
    if (previous_terminate != nullptr) {
        previous_terminate();
    }
    std::abort();
}

std::size_t push(const Undo& undo) {
    std::size_t at = count.load();
    if (at < undos.size()) {
        undos[at] = undo;
        count.store(at + 1);
    }
    return at;
}

}  // namespace

void install() {
    if (installed.exchange(true)) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : signals) {
        sigaction(signal, &action, nullptr);
    }
    previous_terminate = std::set_terminate(on_terminate);
    std::atexit(restore);
}

std::size_t remember_modes(int fd) {
    Undo undo;
    undo.fd = fd;
    if (tcgetattr(fd, &undo.saved) == 0) {
        undo.modes = true;
    }
    return push(undo);
}

std::size_t remember_bytes(int fd, std::string_view bytes) {
    Undo undo;
    undo.fd = fd;
    undo.length = std::min(bytes.size(), undo.bytes.size() - 1);
    std::memcpy(undo.bytes.data(), bytes.data(), undo.length);
    return push(undo);
}

void forget(std::size_t mark) {
    if (mark < count.load()) {
        count.store(mark);
    }
}

void restore() {
    // Taking the count first makes a second restore (a signal during this
    // one, the terminate handler's abort) find nothing left to do.
    std::size_t left = count.exchange(0);
    while (left > 0) {
        const Undo& undo = undos[--left];
        if (undo.modes) {
            tcsetattr(undo.fd, TCSADRAIN, &undo.saved);
        } else {
            write_all(undo.fd, undo.bytes.data(), undo.length);
        }
    }
}

std::size_t registered() {
    return count.load();
}

}  // namespace zv::pc::terminal_restore
