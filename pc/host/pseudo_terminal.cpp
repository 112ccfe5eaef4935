#include "pc/host/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/pidfd.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "pc/drives/unique_fd.h"
#include "pc/host/become_program.h"
#include "pc/host/running_program.h"

extern char** environ;

namespace zv::pc {

namespace {

// Reads after the program's end that find nothing before its output counts
// as all read, when something it started still holds the terminal open.
constexpr int quiet_reads_to_finish = 5;
constexpr std::size_t read_size = 16384;

// The environment with the terminal's own type and no size of another one.
std::vector<std::string> program_environment() {
    std::vector<std::string> variables{"TERM=xterm"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("TERM=") && !variable.starts_with("LINES=") &&
            !variable.starts_with("COLUMNS=")) {
            variables.emplace_back(variable);
        }
    }
    return variables;
}

std::string failed(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The bytes a terminal holds for its reader, once the reader is gone; its
// modes stay as they were, for what it started.
std::size_t unread_in(int slave) {
    pollfd handed{slave, POLLIN, 0};
    poll(&handed, 1, 0);  // hands the slave what was written to the master
    termios modes{};
    const bool lines = tcgetattr(slave, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
    if (lines) {
        termios counting = modes;
        counting.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // a line not ended yet counts too
        tcsetattr(slave, TCSANOW, &counting);
    }
    int count = 0;
    const bool counted = ioctl(slave, FIONREAD, &count) == 0 && count > 0;
    if (lines) {
        tcsetattr(slave, TCSANOW, &modes);
    }
    return counted ? static_cast<std::size_t>(count) : 0;
}

}  // namespace

PseudoTerminal::~PseudoTerminal() {
    if (child_ > 0 && !exit_code_) {
        kill(-child_, SIGKILL);
        reap(true);
    }
    for (int fd : {master_, slave_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool PseudoTerminal::start(const std::vector<std::string>& argv, int program_file,
                           int working_folder, int rows, int columns, std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 128> slave_name{};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, slave_name.data(), slave_name.size()) != 0) {
        error = failed("cannot make a pseudo-terminal");
        return false;
    }
    slave_ = open(slave_name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Ctrl+Z is a key as on DOS: nothing here could continue a stopped
    // program.
    termios modes{};
    const bool moded = slave_ >= 0 && tcgetattr(slave_, &modes) == 0;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (!moded || tcsetattr(slave_, TCSANOW, &modes) != 0 ||
        ioctl(slave_, TIOCSWINSZ, &size) != 0) {
        error = failed("cannot set up the pseudo-terminal");
        return false;
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    std::vector<std::string> words = argv;
    std::vector<char*> word_pointers = pointers_to(words);
    std::vector<std::string> variables = program_environment();
    std::vector<char*> variable_pointers = pointers_to(variables);
    const ChildPlaces places{program_file,
                             working_folder,
                             {slave_, slave_, slave_},
                             -1,
                             Becoming::terminal_session,
                             variable_pointers.data()};
    // Known as the running host program from its fork on, so that zorpc's
    // end ends it even when it ignores the hang-up of its terminal.
    const ProgramStart started = start_program(places, word_pointers.data(), [this](pid_t child) {
        end_descriptor_ = pidfd_open(child, 0);
        set_running_host_program(child, end_descriptor_, false);
    });
    if (started.pid > 0) {
        child_ = started.pid;
        if (started.error != 0) {
            reap(true);
        }
    }
    if (started.error != 0) {
        child_ = 0;
        error = "cannot start " + argv.front() + ": " + std::strerror(started.error);
        return false;
    }
    return true;
}

std::string PseudoTerminal::read(int timeout_ms) {
    std::string bytes;
    if (hung_up_) {
        return bytes;
    }
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) > 0) {
        bytes.resize(read_size);
        const ssize_t got = ::read(master_, bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        // EIO: no one holds the slave any more, and all it held is read.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            hung_up_ = true;
        }
    }
    if (bytes.empty() && exit_code_) {
        ++quiet_reads_after_exit_;
    }
    return bytes;
}

void PseudoTerminal::write(std::string_view bytes) {
    while (!bytes.empty() && !exit_code_) {
        const ssize_t written = ::write(master_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        pollfd room{master_, POLLOUT, 0};
        const bool again =
            written < 0 && (errno == EINTR || (errno == EAGAIN && poll(&room, 1, 10) > 0));
        if (!again) {
            return;  // a program that reads no input: the rest is dropped
        }
    }
}

void PseudoTerminal::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
}

bool PseudoTerminal::ready_for_input() const {
    if (exit_code_ || slave_ < 0) {
        return false;
    }
    // A poll of the slave first hands it what was written to the master,
    // which the kernel does in the background otherwise.
    pollfd unread{slave_, POLLIN, 0};
    return poll(&unread, 1, 0) == 0;
}

std::optional<int> PseudoTerminal::finished() {
    if (!exit_code_) {
        reap(false);
        if (exit_code_) {
            exited_at_ = std::chrono::steady_clock::now();
            if (slave_ >= 0) {
                unread_input_ = unread_in(slave_);
                close(slave_);
                slave_ = -1;
            }
        }
        return std::nullopt;
    }
    if (hung_up_ || quiet_reads_after_exit_ >= quiet_reads_to_finish ||
        std::chrono::steady_clock::now() - exited_at_ >= leftover_reading) {
        return exit_code_;
    }
    return std::nullopt;
}

void PseudoTerminal::reap(bool wait) {
    siginfo_t info{};
    const int flags = WEXITED | WNOWAIT | (wait ? 0 : WNOHANG);
    while (waitid(P_PID, static_cast<id_t>(child_), &info, flags) != 0) {
        if (errno != EINTR) {
            return;
        }
    }
    if (info.si_pid != child_) {
        return;  // still running
    }
    exit_code_ = reap_running_host_program(child_, end_descriptor_);
}

}  // namespace zv::pc
