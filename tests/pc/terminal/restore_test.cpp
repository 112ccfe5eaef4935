#include "pc/terminal/restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

namespace zv::pc {
namespace {

struct Pipe {
    Pipe() {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_NONBLOCK), 0);
        read_end = fds[0];
        write_end = fds[1];
    }
    ~Pipe() {
        close(read_end);
        close(write_end);
    }
    std::string drain() const {
        std::string bytes;
        char buffer[256];
        for (ssize_t got; (got = read(read_end, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }
    int read_end = -1;
    int write_end = -1;
};

TEST(TerminalRestore, UndoesLastChangeFirstAndOnlyOnce) {
    Pipe pipe;
    terminal_restore::remember_bytes(pipe.write_end, "screen;");
    terminal_restore::remember_bytes(pipe.write_end, "cursor;");
    terminal_restore::remember_bytes(pipe.write_end, "mouse;");
    EXPECT_EQ(terminal_restore::registered(), 3u);
    terminal_restore::restore();
    EXPECT_EQ(pipe.drain(), "mouse;cursor;screen;");
    EXPECT_EQ(terminal_restore::registered(), 0u);
    terminal_restore::restore();
    EXPECT_EQ(pipe.drain(), "");
}

// A stop gives the terminal back for a while: undone as at the end, and
// still registered for the end (or the next stop).
TEST(TerminalRestore, GivingBackForAStopKeepsTheChangesRegistered) {
    Pipe pipe;
    terminal_restore::remember_bytes(pipe.write_end, "screen;");
    terminal_restore::remember_bytes(pipe.write_end, "mouse;");
    terminal_restore::give_back();
    EXPECT_EQ(pipe.drain(), "mouse;screen;");
    EXPECT_EQ(terminal_restore::registered(), 2u);
    terminal_restore::restore();
    EXPECT_EQ(pipe.drain(), "mouse;screen;");
    EXPECT_EQ(terminal_restore::registered(), 0u);
}

TEST(TerminalRestore, UndoingFromAMarkUndoesThatChangeAndTheLaterOnesOnly) {
    Pipe pipe;
    terminal_restore::remember_bytes(pipe.write_end, "screen;");
    const std::size_t mark = terminal_restore::remember_bytes(pipe.write_end, "modes;");
    terminal_restore::remember_bytes(pipe.write_end, "mouse;");
    terminal_restore::undo(mark);
    EXPECT_EQ(pipe.drain(), "mouse;modes;");
    EXPECT_EQ(terminal_restore::registered(), 1u);
    terminal_restore::restore();
    EXPECT_EQ(pipe.drain(), "screen;");
}

TEST(TerminalRestore, AChangeUndoneTheOrdinaryWayIsForgottenWithLaterOnes) {
    Pipe pipe;
    terminal_restore::remember_bytes(pipe.write_end, "screen;");
    std::size_t mouse = terminal_restore::remember_bytes(pipe.write_end, "mouse;");
    terminal_restore::remember_bytes(pipe.write_end, "later;");
    terminal_restore::forget(mouse);
    terminal_restore::restore();
    EXPECT_EQ(pipe.drain(), "screen;");
}

struct Ending {
    int status = 0;
    std::string undone;
};

// Runs body in a child that has the handlers installed and an undo
// registered, and tells how the child ended and what it wrote.
Ending in_child(const std::function<void()>& body) {
    Pipe pipe;
    pid_t child = fork();
    if (child == 0) {
        rlimit no_core{0, 0};  // the crashes here are on purpose
        setrlimit(RLIMIT_CORE, &no_core);
        terminal_restore::install();
        terminal_restore::remember_bytes(pipe.write_end, "\x1b[?1003l");
        body();
        _exit(99);
    }
    Ending ending;
    waitpid(child, &ending.status, 0);
    ending.undone = pipe.drain();
    return ending;
}

TEST(TerminalRestore, SignalsRestoreAndEndTheProcessAsTheSignalWould) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
        Ending ending = in_child([signal] { std::raise(signal); });
        EXPECT_EQ(ending.undone, "\x1b[?1003l") << strsignal(signal);
        EXPECT_TRUE(WIFSIGNALED(ending.status)) << strsignal(signal);
        EXPECT_EQ(WTERMSIG(ending.status), signal) << strsignal(signal);
    }
}

TEST(TerminalRestore, TerminateAndExitRestore) {
    Ending terminated = in_child([] { std::terminate(); });
    EXPECT_EQ(terminated.undone, "\x1b[?1003l");
    EXPECT_TRUE(WIFSIGNALED(terminated.status));
    EXPECT_EQ(WTERMSIG(terminated.status), SIGABRT);

    Ending exited = in_child([] { std::exit(3); });
    EXPECT_EQ(exited.undone, "\x1b[?1003l");
    ASSERT_TRUE(WIFEXITED(exited.status));
    EXPECT_EQ(WEXITSTATUS(exited.status), 3);
}

TEST(TerminalRestore, TerminalModesComeBackAfterASignal) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    ASSERT_TRUE(before.c_lflag & ICANON);

    Ending ending = in_child([slave] {
        terminal_restore::remember_modes(slave);
        termios raw_modes{};
        tcgetattr(slave, &raw_modes);
        cfmakeraw(&raw_modes);
        tcsetattr(slave, TCSANOW, &raw_modes);
        std::raise(SIGTERM);
    });
    EXPECT_EQ(WTERMSIG(ending.status), SIGTERM);
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_TRUE(after.c_lflag & ISIG);
    close(master);
    close(slave);
}

}  // namespace
}  // namespace zv::pc
