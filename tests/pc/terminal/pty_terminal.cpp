#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "pc/machine/halt.h"
#include "pc/runtime/host_files.h"
#include "support/headless_machine.h"

namespace zv::test {

namespace {

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Reads what is there now; false at the end.
bool read_some(int fd, std::string& into) {
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

}  // namespace

void PtyChild::checkpoint(const std::string& name) {
    tcdrain(STDOUT_FILENO);
    write_all(report_fd, "@" + name + "\n");
    char ack = 0;
    while (read(ack_fd, &ack, 1) < 0 && errno == EINTR) {
    }
}

void PtyChild::report(const std::string& line) {
    write_all(report_fd, line + "\n");
}

void PtyChild::poll_for(pc::Machine& machine, pc::TerminalFrontEnd& terminal, int milliseconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        terminal.on_poll(machine);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

PtyTerminal::PtyTerminal(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    openpty(&master_, &slave_, nullptr, nullptr, &size);
}

PtyTerminal::~PtyTerminal() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    for (int fd : {master_, slave_, report_read_, ack_write_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void PtyTerminal::start(const Body& body) {
    int report_pipe[2];
    int ack_pipe[2];
    if (pipe(report_pipe) != 0 || pipe(ack_pipe) != 0) {
        return;
    }
    child_ = fork();
    if (child_ == 0) {
        close(master_);
        close(report_pipe[0]);
        close(ack_pipe[1]);
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        close(slave_);
        setenv("TERM", "xterm-256color", 1);
        unsetenv("COLUMNS");
        unsetenv("LINES");
        PtyChild child;
        child.report_fd = report_pipe[1];
        child.ack_fd = ack_pipe[0];
        {
            HeadlessMachine pc;
            pc.map_drive('C');
            pc::Machine& machine = pc.machine();
            pc::TerminalFrontEnd terminal;
            machine.set_front_end(&terminal);
            child.checkpoint("ready");
            try {
                body(machine, terminal, child);
            } catch (const pc::MachineHalt&) {
                child.report("halted");
            }
            machine.set_front_end(nullptr);
        }
        child.checkpoint("end");
        close(child.report_fd);
        std::fflush(stdout);
        _exit(0);
    }
    close(report_pipe[1]);
    close(ack_pipe[0]);
    report_read_ = report_pipe[0];
    ack_write_ = ack_pipe[1];
}

void PtyTerminal::type(std::string_view bytes) {
    write_all(master_, bytes);
}

void PtyTerminal::serve_until(const std::string& checkpoint) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (report_read_ >= 0 && std::chrono::steady_clock::now() < deadline) {
        for (std::size_t end; (end = pending_reports_.find('\n')) != std::string::npos;) {
            std::string line = pending_reports_.substr(0, end);
            pending_reports_.erase(0, end + 1);
            if (line.empty() || line[0] != '@') {
                reports += line + "\n";
                continue;
            }
            // All the child sent before its checkpoint: read until quiet.
            pollfd master{master_, POLLIN, 0};
            while (poll(&master, 1, 50) > 0 && read_some(master_, output_)) {
            }
            sent[line.substr(1)] = output_;
            output_.clear();
            write_all(ack_write_, "k");
            if (line.substr(1) == checkpoint) {
                return;
            }
        }
        pollfd fds[2] = {{master_, POLLIN, 0}, {report_read_, POLLIN, 0}};
        if (poll(fds, 2, 100) <= 0) {
            continue;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            read_some(master_, output_);
        }
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0 &&
            !read_some(report_read_, pending_reports_)) {
            close(report_read_);
            report_read_ = -1;
        }
    }
}

void PtyTerminal::finish() {
    serve_until("");
    tail = output_;
    if (child_ > 0) {
        waitpid(child_, &status, 0);
        child_ = -1;
    }
}

}  // namespace zv::test
