#include "pc/host/running_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "pc/runtime/exit_actions.h"
#include "pc/runtime/job_control.h"

namespace zv::pc {

namespace {

constexpr int grace_milliseconds = 2000;

// Its process group (0 while none), the descriptor that tells its end, and
// whether its group is in front on the terminal.
std::atomic<pid_t> running_group{0};
std::atomic<int> running_end{-1};
std::atomic<bool> running_in_front{false};
std::atomic<pid_t> stopped_group{0};  // stopped with zorpc

// zorpc stops: the program with it, and back in front when both go on.
void stop_running_host_program() {
    const pid_t group = running_group;
    if (group > 0 && kill(-group, SIGSTOP) == 0) {
        stopped_group = group;
    }
}

void continue_running_host_program() {
    const pid_t group = stopped_group.exchange(0);
    if (group > 0) {
        if (running_in_front) {
            put_in_front(group);
        }
        kill(-group, SIGCONT);
    }
}

}  // namespace

void set_running_host_program(pid_t group, int end_descriptor, bool in_front) {
    running_end = end_descriptor;
    running_in_front = in_front;
    running_group = group;
    exit_actions::set(exit_actions::Step::end_host_programs, end_running_host_program);
    job_control::set(job_control::Step::host_program,
                     {stop_running_host_program, continue_running_host_program});
}

int reap_running_host_program(pid_t child, int& end_descriptor) {
    running_group = 0;
    running_end = -1;
    running_in_front = false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
    }
    if (end_descriptor >= 0) {
        close(end_descriptor);
        end_descriptor = -1;
    }
    if (status == -1) {
        return -1;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// A process not in front would be stopped by SIGTTOU for it, so that is
// ignored meanwhile.
void put_in_front(pid_t group) {
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &before);
    tcsetpgrp(STDIN_FILENO, group);
    sigaction(SIGTTOU, &before, nullptr);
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
