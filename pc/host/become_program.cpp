#include "pc/host/become_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

extern char** environ;

namespace zv::pc {

namespace {

// The kernel's signal set, in bytes (glibc's NSIG counts one more).
constexpr unsigned long kernel_sigset_bytes = (NSIG - 1) / 8;

// Every action the default, also for the C library's own signals (32 and
// 33), which its sigaction refuses to touch: the kernel's sigaction with
// every field zero is the default action, no flags and an empty mask,
// whatever the architecture's layout of it.
void default_actions() {
    const unsigned long zero[8] = {};
    for (int signal = 1; signal < NSIG; ++signal) {
        syscall(SYS_rt_sigaction, signal, zero, nullptr, kernel_sigset_bytes);
    }
}

bool join(Becoming becoming) {
    switch (becoming) {
        case Becoming::own_session:
        case Becoming::terminal_session:
            return setsid() >= 0;
        case Becoming::group_in_front:
            // Signals are still blocked: SIGTTOU cannot stop the child here.
            return setpgid(0, 0) == 0 && tcsetpgrp(STDIN_FILENO, getpid()) == 0;
        case Becoming::own_group:
            return setpgid(0, 0) == 0;
    }
    return false;
}

// A descriptor that standard streams being replaced cannot overwrite.
int above_streams(int fd) {
    return fd > STDERR_FILENO ? fd : fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
}

bool take_streams(const int (&streams)[3]) {
    for (int target = 0; target < 3; ++target) {
        const int source = streams[target];
        if (source < 0) {
            continue;
        }
        // dup2 onto itself would keep the close-on-exec flag.
        const bool done =
            source == target ? fcntl(target, F_SETFD, 0) == 0 : dup2(source, target) == target;
        if (!done) {
            return false;
        }
    }
    return true;
}

// Replaces the descriptor by one of the same file that reads, through its
// /proc link (the open file, not its name again); left as it is when that
// fails. Between fork and exec: no allocation, no formatting.
void readable_in_place(int fd) {
    char link[32] = "/proc/self/fd/";
    char digits[12];
    int count = 0;
    for (unsigned value = static_cast<unsigned>(fd); count == 0 || value > 0; value /= 10) {
        digits[count++] = static_cast<char>('0' + value % 10);
    }
    std::size_t at = sizeof "/proc/self/fd/" - 1;
    while (count > 0) {
        link[at++] = digits[--count];
    }
    link[at] = '\0';
    const int readable = open(link, O_RDONLY | O_CLOEXEC);
    if (readable < 0) {
        return;
    }
    dup3(readable, fd, O_CLOEXEC);
    close(readable);
}

int execute(int program, char* const argv[], char* const environment[]) {
    syscall(SYS_execveat, program, "", argv, environment, AT_EMPTY_PATH);
    if (errno != ENOENT) {
        return errno;
    }
    // A "#!" script is read by its interpreter through /dev/fd/N after the
    // exec, so the kernel refuses (ENOENT) to run one from a descriptor the
    // exec would close: only then it stays open. Some interpreters (perl)
    // take /dev/fd/N as the descriptor itself rather than a name to open,
    // and the descriptor is one that reads nothing, so the same file is
    // reopened for reading under that number first.
    readable_in_place(program);
    if (fcntl(program, F_SETFD, 0) != 0) {
        return errno;
    }
    syscall(SYS_execveat, program, "", argv, environment, AT_EMPTY_PATH);
    return errno;
}

// What the child reported: 0 once the program runs (the report pipe closed
// by exec), else the errno of the step that failed.
int failure_reported(int report) {
    int error = 0;
    for (;;) {
        const ssize_t got = read(report, &error, sizeof error);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got == static_cast<ssize_t>(sizeof error) ? error : 0;
    }
}

[[noreturn]] void fail(int report, int error) {
    while (write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

}  // namespace

void become_program(const ChildPlaces& places, char* const argv[]) {
    const int report = above_streams(places.report);
    const int program = above_streams(places.program);
    if (report < 0 || program < 0) {
        fail(places.report, errno);
    }
    default_actions();
    if (!join(places.becoming) || fchdir(places.working_folder) != 0 ||
        !take_streams(places.streams)) {
        fail(report, errno);
    }
    if (places.becoming == Becoming::terminal_session && ioctl(STDIN_FILENO, TIOCSCTTY, 0) != 0) {
        fail(report, errno);
    }
    // Whatever a thread of zorpc opened without the flag meanwhile.
    if (close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC) != 0 && errno != ENOSYS &&
        errno != EINVAL) {
        fail(report, errno);
    }
    for (const int fd : places.inherited) {
        if (fcntl(fd, F_SETFD, 0) != 0) {
            fail(report, errno);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    fail(report,
         execute(program, argv, places.environment != nullptr ? places.environment : environ));
}

ProgramStart start_program(ChildPlaces places, char* const argv[],
                           const std::function<void(pid_t)>& on_forked) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return {-1, errno};
    }
    // Nothing of zorpc's may run in the child: its handlers wait blocked
    // until the child has set every action to the default.
    sigset_t every;
    sigset_t mask_before;
    sigfillset(&every);
    pthread_sigmask(SIG_SETMASK, &every, &mask_before);
    const pid_t child = fork();
    if (child == 0) {
        places.report = report[1];
        become_program(places, argv);
    }
    const int fork_error = errno;
    if (child > 0 && on_forked) {
        on_forked(child);
    }
    pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
    close(report[1]);
    const int failure = child > 0 ? failure_reported(report[0]) : fork_error;
    close(report[0]);
    return {child, failure};
}

std::vector<char*> pointers_to(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace zv::pc
