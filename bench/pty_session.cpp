/*
 * Runs a child program on its own pseudo-terminal and measures its output, CPU time and resource
 * usage against a steady clock started just before the fork. The constructor launches the child,
 * the read functions share one polling loop over the master side, and finish sends the quit input
 * and reaps the child. pid_ holds the child's id until finish has reaped it; while it is set, the
 * destructor still has to kill and reap.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>

extern char** environ;

namespace zv::bench {

namespace {

// The pointers borrow the strings' own buffers, so `texts` must outlive the list and stay
// unchanged until execve has run.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> argument_texts = arguments;
    std::vector<std::string> environment_texts;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& own : environment) {
            // Compares only the part before '=', so a caller's TERM=xterm-256color drops an
            // inherited TERM=linux and the child sees one value.
            replaced = replaced || own.substr(0, own.find('=')) == name;
        }
        if (!replaced) {
            environment_texts.push_back(text);
        }
    }
    environment_texts.insert(environment_texts.end(), environment.begin(), environment.end());
    std::vector<char*> argv = pointers(argument_texts);
    std::vector<char*> envp = pointers(environment_texts);

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // Taken before the fork, so the measured times include creating the process and loading the
    // program.
    start_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("no pseudo-terminal to be had");
    }
    if (pid_ == 0) {
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    // Non-blocking, so a read can't hang past its deadline and a full input queue shows up as
    // EAGAIN in send.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

double PtySession::seconds_since_start() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

// A quiet_seconds of 0 turns off the quiet test and leaves only the limit. The quiet spell counts
// from the call itself, so a child that writes nothing also ends as quiet, with bytes at 0.
PtySession::Output PtySession::read(double quiet_seconds, double limit_seconds) {
    Output output;
    const double limit = seconds_since_start() + limit_seconds;
    double last = seconds_since_start();
    char buffer[4096];
    for (;;) {
        const double now = seconds_since_start();
        if (now >= limit) {
            return output;
        }
        if (quiet_seconds > 0 && now - last >= quiet_seconds) {
            output.quiet = true;
            return output;
        }
        const double until = quiet_seconds > 0 ? std::min(limit, last + quiet_seconds) : limit;
        pollfd waiting{master_, POLLIN, 0};
        // Rounds up: with 0.4 ms left the cast gives 0, and without the extra 1 the loop would
        // spin on zero timeouts.
        const int timeout_ms = static_cast<int>((until - now) * 1000) + 1;
        // A timeout or an interrupted poll goes back to the top, where the two deadlines decide.
        if (poll(&waiting, 1, timeout_ms) <= 0) {
            continue;
        }
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            output.bytes += static_cast<std::size_t>(count);
            last = seconds_since_start();
            output.last_byte_seconds = last;
        } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            return output;  // the child closed its terminal
        }
    }
}

PtySession::Output PtySession::read_until_quiet(double quiet_seconds, double limit_seconds) {
    return read(quiet_seconds, limit_seconds);
}

PtySession::Output PtySession::read_for(double seconds) {
    return read(0, seconds);
}

void PtySession::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(master_, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the pseudo-terminal took no input");
        }
        // A write may take only part of the input; the rest goes out on the next pass.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

std::optional<std::int64_t> PtySession::cpu_nanoseconds() const {
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::optional<rusage> PtySession::finish(std::string_view quit, double limit_seconds) {
    send(quit);
    const double limit = seconds_since_start() + limit_seconds;
    while (seconds_since_start() < limit) {
        // Draining also keeps the child from blocking on a full terminal while it is trying to
        // exit.
        read_for(0.02);  // what it writes on the way out
        rusage usage{};
        int status = 0;
        if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
            // Once reaped, the id may be given to another process, so the destructor must not
            // signal it.
            pid_ = -1;
            return usage;
        }
    }
    // pid_ stays set here, which leaves the kill to the destructor.
    return std::nullopt;
}

}  // namespace zv::bench
