#include "pc/host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "pc/dos/unique_fd.h"
#include "pc/host/become_program.h"
#include "pc/runtime/exit_actions.h"

namespace zv::pc {

namespace {

constexpr int grace_milliseconds = 2000;

// The host program running now, for end_running_host_program(): its
// process group (0 while none), the descriptor that tells its end, and
// whether its group is in front on the terminal.
std::atomic<pid_t> running_group{0};
std::atomic<int> running_end{-1};
std::atomic<bool> running_in_front{false};

// Puts group in front on the terminal on standard input. A process not in
// front would be stopped by SIGTTOU for it, so that is ignored meanwhile.
// Async-signal-safe.
void put_in_front(pid_t group) {
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &before);
    tcsetpgrp(STDIN_FILENO, group);
    sigaction(SIGTTOU, &before, nullptr);
}

bool zorpc_in_front() {
    return isatty(STDIN_FILENO) != 0 && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

int exit_code_of(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

Child::Child(const ChildStart& start) {
    std::vector<std::string> words = start.argv;
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    on_terminal_ = start.on_terminal && zorpc_in_front();
    const Becoming becoming = !start.on_terminal ? Becoming::own_session
                              : on_terminal_     ? Becoming::group_in_front
                                                 : Becoming::own_group;

    // The child becomes known as the running host program before any
    // signal of zorpc's is handled, so that one that ends zorpc ends it too.
    const ChildPlaces places{start.program,
                             start.working_folder,
                             {start.input, start.output, start.errors},
                             -1,
                             becoming};
    const ProgramStart started = start_program(places, argv.data(), [this](pid_t child) {
        pidfd_ = pidfd_open(child, 0);
        running_end = pidfd_;
        running_in_front = on_terminal_;
        running_group = child;
        exit_actions::set(exit_actions::Step::end_host_programs, end_running_host_program);
    });
    if (started.pid > 0) {
        pid_ = started.pid;
        if (started.error != 0) {
            wait();
            pid_ = -1;
        }
    }
    if (started.error != 0) {
        error_ = std::string("cannot start ") + argv[0] + ": " + std::strerror(started.error);
    }
}

Child::~Child() {
    if (started()) {
        wait();
    }
}

bool Child::ended() {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WSTOPPED | WNOHANG | WNOWAIT) !=
        0) {
        return errno != EINTR;
    }
    if (info.si_pid == 0) {
        return false;
    }
    if (info.si_code == CLD_STOPPED) {
        if (on_terminal_) {
            pass_stop_on();
        }
        return false;
    }
    return true;
}

int Child::wait() {
    if (waited_) {
        return status_;
    }
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid_), &info,
                   WEXITED | (on_terminal_ ? WSTOPPED : 0) | WNOWAIT) != 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (info.si_code == CLD_STOPPED) {
            pass_stop_on();
            continue;
        }
        break;
    }
    // Forgotten before it is reaped: until then its group cannot be anyone
    // else's.
    running_group = 0;
    running_end = -1;
    running_in_front = false;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
    }
    status_ = status == -1 ? -1 : exit_code_of(status);
    waited_ = true;
    if (pidfd_ >= 0) {
        close(pidfd_);
        pidfd_ = -1;
    }
    if (on_terminal_) {
        put_in_front(getpgrp());
    }
    return status_;
}

void Child::pass_stop_on() {
    put_in_front(getpgrp());
    kill(getpid(), SIGSTOP);
    // The user's shell went on with zorpc, in front.
    put_in_front(pid_);
    kill(-pid_, SIGCONT);
}

void end_running_host_program() {
    const pid_t group = running_group;
    if (group <= 0) {
        return;
    }
    // Until the child has its group, the signals wait in it, blocked, and
    // end it as soon as its actions are the defaults.
    if (kill(-group, SIGTERM) != 0) {
        kill(group, SIGTERM);
    }
    kill(-group, SIGCONT);  // a stopped one must run to end
    // Without a descriptor of its end, the whole grace time.
    pollfd ended{running_end, POLLIN, 0};
    poll(&ended, ended.fd >= 0 ? 1 : 0, grace_milliseconds);
    if (kill(-group, SIGKILL) != 0) {
        kill(group, SIGKILL);
    }
    if (running_in_front) {
        put_in_front(getpgrp());
    }
}

}  // namespace zv::pc
