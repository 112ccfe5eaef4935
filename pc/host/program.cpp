#include "pc/host/program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "pc/host/spawn_setup.h"

extern char** environ;

namespace zv::pc {

namespace {

// The process group of the captured child now running; 0 while none.
std::atomic<pid_t> running_group{0};

bool starts_like_a_program(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char start[4] = {};
    in.read(start, sizeof start);
    const std::string_view head(start, static_cast<std::size_t>(in.gcount()));
    return head.starts_with(
               "\x7F"
               "ELF") ||
           head.starts_with("#!");
}

// Like system(): while the child runs, Ctrl+C and Ctrl+\ are for the child,
// not for the machine waiting on it.
class IgnoreInterrupts {
  public:
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &old_interrupt_);
        sigaction(SIGQUIT, &ignore, &old_quit_);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &old_interrupt_, nullptr);
        sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

  private:
    struct sigaction old_interrupt_ {};
    struct sigaction old_quit_ {};
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

bool is_host_executable(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status) ||
        (status.permissions() & std::filesystem::perms::owner_exec) ==
            std::filesystem::perms::none) {
        return false;
    }
    return starts_like_a_program(file);
}

HostRun run_host_program(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_directory, bool capture_output) {
    HostRun run;
    if (!is_host_executable(program)) {
        run.error = "not a host program: " + program.string();
        return run;
    }
    // An absolute path, so that changing directory in the child cannot
    // change which file runs.
    std::error_code error;
    const std::string program_path = std::filesystem::absolute(program, error).string();
    std::vector<std::string> words{program_path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    SpawnSetup setup;
    posix_spawn_file_actions_addchdir_np(setup.actions(), working_directory.c_str());
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(setup.attributes(), &defaults);
    posix_spawnattr_setflags(
        setup.attributes(),
        static_cast<short>(POSIX_SPAWN_SETSIGDEF | (capture_output ? POSIX_SPAWN_SETPGROUP : 0)));

    int pipe_ends[2] = {-1, -1};
    if (capture_output) {
        if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
            run.error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return run;
        }
        posix_spawn_file_actions_addopen(setup.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(setup.actions(), pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(setup.actions(), pipe_ends[1], STDERR_FILENO);
        // Its own group, so that what it starts can be ended with it.
        posix_spawnattr_setpgroup(setup.attributes(), 0);
    }

    IgnoreInterrupts ignore_interrupts;
    pid_t child = 0;
    const int failure = posix_spawn(&child, program_path.c_str(), setup.actions(),
                                    setup.attributes(), argv.data(), environ);
    if (capture_output) {
        close(pipe_ends[1]);
    }
    if (failure != 0) {
        if (capture_output) {
            close(pipe_ends[0]);
        }
        run.error = "cannot start " + program.string() + ": " + std::strerror(failure);
        return run;
    }
    run.started = true;
    if (capture_output) {
        running_group = child;
        run.output = read_all(pipe_ends[0]);
        close(pipe_ends[0]);
    }
    run.exit_code = wait_for(child);
    running_group = 0;
    return run;
}

void kill_running_host_program() {
    if (const pid_t group = running_group; group > 0) {
        kill(-group, SIGKILL);
    }
}

}  // namespace zv::pc
