#include "pc/host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pc/drives/unique_fd.h"
#include "pc/host/become_program.h"
#include "pc/host/running_program.h"

namespace zv::pc {

namespace {

bool zorpc_in_front() {
    return isatty(STDIN_FILENO) != 0 && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

}  // namespace

Child::Child(const ChildStart& start) {
    std::vector<std::string> words = start.argv;
    std::vector<char*> argv = pointers_to(words);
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
                             becoming,
                             nullptr,
                             start.inherited};
    const ProgramStart started = start_program(places, argv.data(), [this](pid_t child) {
        pidfd_ = pidfd_open(child, 0);
        set_running_host_program(child, pidfd_, on_terminal_);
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
    status_ = reap_running_host_program(pid_, pidfd_);
    waited_ = true;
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

}  // namespace zv::pc
