// zorpc as a host process among others: signals sent to it, a file-size
// limit, its scratch folder, the host programs it runs. Each run is a child
// of the test's own, headless or on a pseudo terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/runtime/host_files.h"

namespace zv::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Ended {
    int status = 0;
    rusage usage{};
};

// A zorpc of the test's: its own TMPDIR, output to a file or a pseudo
// terminal of 80x25, optionally under a file-size limit.
class ZorpcProcess {
  public:
    struct Setup {
        std::vector<std::string> arguments;
        fs::path folder;      // working folder; TMPDIR is its tmp/
        bool on_pty = false;  // else stdout and stderr go to OUTPUT.TXT
        std::optional<rlim_t> file_size_limit;
    };

    explicit ZorpcProcess(const Setup& setup) {
        fs::create_directories(setup.folder / "tmp");
        if (setup.on_pty) {
            winsize size{25, 80, 0, 0};
            EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
            EXPECT_EQ(tcgetattr(slave_, &modes_before_), 0);
        }
        std::vector<std::string> words = {ZORPC_BINARY};
        words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        const std::string output = (setup.folder / "OUTPUT.TXT").string();
        const std::string tmpdir = (setup.folder / "tmp").string();
        pid_ = fork();
        if (pid_ == 0) {
            rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            if (setup.file_size_limit) {
                rlimit limit{*setup.file_size_limit, *setup.file_size_limit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            setenv("TMPDIR", tmpdir.c_str(), 1);
            setenv("TERM", "xterm-256color", 1);
            if (chdir(setup.folder.c_str()) != 0) {
                _exit(97);
            }
            if (setup.on_pty) {
                setsid();
                ioctl(slave_, TIOCSCTTY, 0);
                dup2(slave_, 0);
                dup2(slave_, 1);
                dup2(slave_, 2);
            } else {
                const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                const int none = open("/dev/null", O_RDONLY);
                dup2(none, 0);
                dup2(out, 1);
                dup2(out, 2);
            }
            execv(argv[0], argv.data());
            _exit(98);
        }
    }
    ~ZorpcProcess() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            wait();
        }
        if (master_ >= 0) {
            close(master_);
            close(slave_);
        }
    }

    pid_t pid() const { return pid_; }
    // What it sent to its terminal so far.
    const std::string& sent() const { return sent_; }

    // Reads its terminal until text was sent; false after 10 seconds.
    bool wait_for_sent(std::string_view text) {
        const auto give_up = std::chrono::steady_clock::now() + 10s;
        while (sent_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > give_up || !read_terminal(100)) {
                if (std::chrono::steady_clock::now() > give_up) {
                    return false;
                }
            }
        }
        return true;
    }

    // Waits for its end until a deadline; nothing (and it is killed) when
    // it has not ended by then.
    std::optional<Ended> wait_for(std::chrono::seconds deadline) {
        const auto give_up = std::chrono::steady_clock::now() + deadline;
        Ended ended;
        while (wait4(pid_, &ended.status, WNOHANG, &ended.usage) == 0) {
            if (std::chrono::steady_clock::now() > give_up) {
                return std::nullopt;  // the destructor kills it
            }
            std::this_thread::sleep_for(20ms);
        }
        ended_ = true;
        return ended;
    }

    Ended wait() {
        Ended ended;
        while (wait4(pid_, &ended.status, 0, &ended.usage) < 0 && errno == EINTR) {
        }
        ended_ = true;
        while (master_ >= 0 && read_terminal(0)) {
        }
        return ended;
    }

    // The terminal modes now, and as they were before zorpc started.
    termios modes_now() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    const termios& modes_before() const { return modes_before_; }

  private:
    bool read_terminal(int timeout_ms) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, timeout_ms) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        sent_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    int master_ = -1;
    int slave_ = -1;
    termios modes_before_{};
    std::string sent_;
};

// Waits until the condition holds; false after 10 seconds.
template <class Condition>
bool eventually(Condition condition) {
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool process_gone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// A process id that no process has now.
pid_t gone_pid() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

class ZorpcProcesses : public ::testing::Test {
  protected:
    ZorpcProcesses() {
        fs::create_directories(drive_c());
        setenv("XDG_DATA_HOME", (folder_.path() / "data").c_str(), 1);
    }
    fs::path drive_c() const { return folder_.path() / "c"; }
    fs::path tmp() const { return folder_.path() / "tmp"; }
    void host_program(const std::string& name, const std::string& script) {
        fs::permissions(folder_.write("c/" + name, script), fs::perms::owner_exec,
                        fs::perm_options::add);
    }
    // C:\PLAY.EXE, a DOS program, and a stand-in for DOSBox that writes
    // where it runs to dosbox_told(), then runs `rest`; the arguments that
    // run PLAY in it. A display is set for it (DOSBox needs one).
    std::vector<std::string> dosbox_run(const std::string& rest) {
        folder_.write("c/PLAY.EXE", std::string("MZ\x90\x00\x03\x00\x00\x00\x04\x00", 10));
        const fs::path dosbox = folder_.write(
            "bin/dosbox", "#!/bin/sh\npwd > '" + dosbox_told().string() + "'\n" + rest);
        fs::permissions(dosbox, fs::perms::owner_exec, fs::perm_options::add);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        return {"--drive", "C=" + drive_c().string(), "--dosbox", dosbox.string(), "--run", "PLAY"};
    }
    fs::path dosbox_told() const { return drive_c() / "DOSBOX.PWD"; }
    ~ZorpcProcesses() override { unsetenv("SDL_VIDEODRIVER"); }
    // With a virtual clock, a wait of the script takes no time; on the
    // real clock it does.
    ZorpcProcess::Setup headless(const std::string& script, std::vector<std::string> more = {},
                                 bool real_clock = false) {
        folder_.write("SCRIPT.TXT", script);
        std::vector<std::string> arguments = {"--headless", "--script", "SCRIPT.TXT",
                                              "--screen-out", "SCREEN.TXT"};
        if (!real_clock) {
            arguments.insert(arguments.end(), {"--clock", "12-21-2026 09:00:00"});
        }
        arguments.insert(arguments.end(), more.begin(), more.end());
        return {arguments, folder_.path(), false, std::nullopt};
    }
    // The screen's rows without their trailing blanks, each ended by "\n".
    std::string screen() const {
        std::string rows;
        std::string text = pc::read_host_file(folder_.path() / "SCREEN.TXT");
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::string row = text.substr(start, end - start);
            row.erase(row.find_last_not_of(' ') + 1);
            rows += row + "\n";
        }
        return rows;
    }
    // The scratch folder of a headless zorpc killed outright (SIGKILL), left
    // in TMPDIR.
    std::string left_by_a_killed_zorpc() {
        ZorpcProcess zorpc(headless("wait 30\n", {}, true));
        const std::string own = "zorpc-" + std::to_string(zorpc.pid()) + "-";
        std::string left;
        EXPECT_TRUE(eventually([&] {
            for (const std::string& folder : scratch_folders()) {
                if (folder.starts_with(own)) {
                    left = folder;
                }
            }
            return !left.empty();
        }));
        kill(zorpc.pid(), SIGKILL);
        zorpc.wait();
        return left;
    }
    // The scratch folders now in TMPDIR.
    std::vector<std::string> scratch_folders() {
        std::vector<std::string> found;
        for (const std::string& name : entries_of(tmp())) {
            if (name.starts_with("zorpc-")) {
                found.push_back(name);
            }
        }
        return found;
    }

    pc::TempFolder folder_;
};

// The bytes that undo what the terminal front end set up: mouse reporting
// off, the normal attributes, the cursor shown, the main screen.
constexpr std::string_view mouse_off = "\x1b[?1003l\x1b[?1006l";
constexpr std::string_view main_screen = "\x1b[?1049l";

TEST_F(ZorpcProcesses, EverySignalThatEndsItGivesTheTerminalBackFirst) {
    for (int signal :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ,
          SIGVTALRM, SIGPROF, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        ZorpcProcess zorpc({{"--drive", "C=" + drive_c().string()}, folder_.path(), true, {}});
        ASSERT_TRUE(zorpc.wait_for_sent("C:\\>")) << strsignal(signal) << "\n" << zorpc.sent();
        const std::size_t before = zorpc.sent().size();
        kill(zorpc.pid(), signal);
        const Ended ended = zorpc.wait();
        ASSERT_TRUE(WIFSIGNALED(ended.status)) << strsignal(signal) << " " << ended.status;
        EXPECT_EQ(WTERMSIG(ended.status), signal) << strsignal(signal);
        const std::string after = zorpc.sent().substr(before);
        EXPECT_NE(after.find(mouse_off), std::string::npos) << strsignal(signal);
        EXPECT_NE(after.find(main_screen), std::string::npos) << strsignal(signal);
        EXPECT_LT(after.find(mouse_off), after.find(main_screen)) << "the last change first";
        const termios now = zorpc.modes_now();
        EXPECT_EQ(now.c_lflag, zorpc.modes_before().c_lflag) << strsignal(signal);
        EXPECT_EQ(now.c_iflag, zorpc.modes_before().c_iflag) << strsignal(signal);
        EXPECT_EQ(now.c_oflag, zorpc.modes_before().c_oflag) << strsignal(signal);
    }
}

TEST_F(ZorpcProcesses, ACopyPastTheFileSizeLimitIsADosErrorAndZorpcLives) {
    folder_.write("c/BIG.BIN", std::string(200000, 'x'));
    ZorpcProcess::Setup setup = headless(
        "wait 1\n", {"--drive", "C=" + drive_c().string(), "--run", "COPY BIG.BIN COPY.BIN"});
    setup.file_size_limit = 65536;
    ZorpcProcess zorpc(setup);
    const Ended ended = zorpc.wait();
    ASSERT_TRUE(WIFEXITED(ended.status)) << ended.status;
    EXPECT_EQ(WEXITSTATUS(ended.status), 0) << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
    EXPECT_NE(
        screen().find(
            "C:\\>COPY BIG.BIN COPY.BIN\nInsufficient disk space\n        0 file(s) copied\n"),
        std::string::npos)
        << screen();
    EXPECT_FALSE(fs::exists(drive_c() / "COPY.BIN")) << "the copy that could not be written";
}

TEST_F(ZorpcProcesses, TheScratchFolderGoesOnEveryWayOut) {
    host_program("FOREVER.COM", "#!/bin/sh\nexec yes\n");
    // A normal end, signals, and the watchdog's last resort over a host
    // program that never ends.
    struct Case {
        int signal;  // 0: none sent
        std::vector<std::string> more;
        int exit_status;  // with no signal
    };
    const std::vector<Case> cases = {
        {0, {}, 0},
        {SIGTERM, {}, 0},
        {SIGHUP, {}, 0},
        {SIGUSR1, {}, 0},
        {SIGSEGV, {}, 0},
        {0, {"--drive", "C=" + drive_c().string(), "--timeout", "1", "--run", "FOREVER"}, 1},
    };
    for (const Case& each : cases) {
        ZorpcProcess zorpc(headless("wait 30\n", each.more, each.signal != 0));
        if (each.signal != 0) {
            // Its own folder, not one an earlier case left.
            const std::string own = "zorpc-" + std::to_string(zorpc.pid()) + "-";
            ASSERT_TRUE(eventually([this, &own] {
                const std::vector<std::string> folders = scratch_folders();
                return folders.size() == 1 && folders.front().starts_with(own);
            }));
            kill(zorpc.pid(), each.signal);
        }
        const Ended ended = zorpc.wait();
        if (each.signal != 0) {
            ASSERT_TRUE(WIFSIGNALED(ended.status)) << strsignal(each.signal);
            EXPECT_EQ(WTERMSIG(ended.status), each.signal);
        } else {
            ASSERT_TRUE(WIFEXITED(ended.status)) << ended.status;
            EXPECT_EQ(WEXITSTATUS(ended.status), each.exit_status)
                << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
        }
        EXPECT_EQ(scratch_folders(), std::vector<std::string>()) << each.signal;
        // The endless output was kept to what the screen shows.
        EXPECT_LT(ended.usage.ru_maxrss, 400 * 1024) << "kilobytes at most";
    }
}

TEST_F(ZorpcProcesses, OnlyAStaleScratchFolderOfItsOwnIsCleanedAtTheNextStart) {
    const std::string stale = left_by_a_killed_zorpc();
    ASSERT_FALSE(stale.empty());
    folder_.write("tmp/" + stale + "/C/GAMES/GAME.EXE", "game");
    fs::permissions(tmp() / stale / "C" / "GAMES", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string dead = std::to_string(gone_pid());
    const std::string alive = std::to_string(getpid());
    const std::vector<std::string> kept_names = {
        // A folder of the user's that someone who may rename in TMPDIR (one
        // without the sticky bit) gave the name of a gone process's.
        "zorpc-" + dead + "-q1W2e3",
        "zorpc-" + alive + "-a1B2c3",  // its process runs
        "zorpc-" + dead + "-a1B2",     // not zorpc's pattern
        "zorpc-" + dead + "-a1B2c3x",  "zorpc--" + dead + "-a1B2c3", "zorpc-" + dead,
        "zorvant-" + dead + "-a1B2c3", "zorpc-+" + dead + "-a1B2c3",
    };
    for (const std::string& name : kept_names) {
        folder_.write("tmp/" + name + "/KEEP.TXT", "keep");
    }
    // A symlink of zorpc's pattern to a folder of the user's.
    folder_.write("mine/KEEP.TXT", "keep");
    const std::string link = "zorpc-" + dead + "-d4E5f6";
    fs::create_directory_symlink(folder_.path() / "mine", tmp() / link);
    // Another user's.
    const std::string foreign = "zorpc-" + dead + "-g7H8i9";
    folder_.write("tmp/" + foreign + "/KEEP.TXT", "keep");
    const bool foreign_made = chown((tmp() / foreign).c_str(), 54321, 54321) == 0;

    ZorpcProcess zorpc(headless("wait 1\n", {"--drive", "C=" + drive_c().string()}));
    const Ended ended = zorpc.wait();
    ASSERT_TRUE(WIFEXITED(ended.status)) << ended.status;

    EXPECT_FALSE(fs::exists(tmp() / stale));
    for (const std::string& name : kept_names) {
        EXPECT_EQ(pc::read_host_file(tmp() / name / "KEEP.TXT"), "keep") << name;
    }
    EXPECT_TRUE(fs::is_symlink(tmp() / link));
    EXPECT_EQ(pc::read_host_file(folder_.path() / "mine" / "KEEP.TXT"), "keep");
    if (foreign_made) {
        EXPECT_EQ(pc::read_host_file(tmp() / foreign / "KEEP.TXT"), "keep");
    }
}

TEST_F(ZorpcProcesses, FoldersAHostProgramNestsDeeperThanAnyPathGoWithTheScratchFolder) {
    folder_.write("d/DEEP.COM",
                  "#!/bin/sh\n"
                  "exec perl -e 'for (1 .. 3000) { mkdir \"A\" or die; chdir \"A\" or die }'\n");
    fs::permissions(folder_.path() / "d" / "DEEP.COM", fs::perms::owner_exec,
                    fs::perm_options::add);
    ZorpcProcess zorpc(headless(
        "wait 1\n", {"--drive", "D=" + (folder_.path() / "d").string(), "--run", "D:DEEP"}));
    const Ended ended = zorpc.wait();
    ASSERT_TRUE(WIFEXITED(ended.status)) << ended.status;
    EXPECT_EQ(WEXITSTATUS(ended.status), 0) << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
    EXPECT_NE(screen().find("C:\\>D:DEEP\nC:\\>"), std::string::npos) << screen();
    EXPECT_EQ(scratch_folders(), std::vector<std::string>());
}

TEST_F(ZorpcProcesses, AnOutputFileOnAFifoThatNobodyReadsIsRefusedAtOnce) {
    const fs::path fifo = folder_.path() / "OUT.FIFO";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    folder_.write("SCRIPT.TXT", "wait 1\n");
    for (const char* option : {"--screen-out", "--attrs-out", "--screenshot", "--sound-out"}) {
        ZorpcProcess zorpc({{"--headless", "--script", "SCRIPT.TXT", "--clock",
                             "12-21-2026 09:00:00", "--timeout", "2", option, fifo.string()},
                            folder_.path(),
                            false,
                            std::nullopt});
        const std::optional<Ended> ended = zorpc.wait_for(20s);
        ASSERT_TRUE(ended) << option << " still waits for a reader";
        ASSERT_TRUE(WIFEXITED(ended->status)) << option;
        EXPECT_EQ(WEXITSTATUS(ended->status), 1) << option;
        EXPECT_NE(
            pc::read_host_file(folder_.path() / "OUTPUT.TXT")
                .find("zorpc: cannot write " + fifo.string() + ": a FIFO that nobody reads\n"),
            std::string::npos)
            << option << ": " << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
    }
}

TEST_F(ZorpcProcesses, TheTimeoutBoundsTheEndOfARunToo) {
    // A reader that holds the FIFO and never reads; a sound file larger
    // than the pipe holds, passed on at the end.
    const fs::path fifo = folder_.path() / "OUT.FIFO";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    host_program("BELLS.COM",
                 "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11 12; do\n"
                 "printf '\\a'; sleep 0.2\ndone\n");
    ZorpcProcess zorpc(headless("wait 3\n",
                                {"--drive", "C=" + drive_c().string(), "--run", "BELLS",
                                 "--timeout", "5", "--sound-out", fifo.string()},
                                true));
    const std::optional<Ended> ended = zorpc.wait_for(30s);
    close(reader);
    ASSERT_TRUE(ended) << "still writing the sound file";
    ASSERT_TRUE(WIFEXITED(ended->status));
    EXPECT_EQ(WEXITSTATUS(ended->status), 1);
    EXPECT_NE(pc::read_host_file(folder_.path() / "OUTPUT.TXT")
                  .find("zorpc: timed out after 5 seconds writing the files of its end\n"),
              std::string::npos)
        << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
    EXPECT_EQ(scratch_folders(), std::vector<std::string>());
}

TEST_F(ZorpcProcesses, WhatAHostProgramLeftWritingIsLeftAndTheBatchGoesOn) {
    // On the PC's terminal, and into a redirected output.
    host_program("CHATTY.COM",
                 "#!/bin/sh\nsetsid sh -c 'echo $$ >> CHATTY.PID; while :; do echo x; done' &\n"
                 "sleep 0.5\n");
    folder_.write("c/BOTH.BAT", "@CHATTY\r\n@ECHO NEXT\r\n@CHATTY > OUT.TXT\r\n@ECHO DONE\r\n");
    ZorpcProcess zorpc(headless(
        "wait 1\n", {"--drive", "C=" + drive_c().string(), "--run", "BOTH", "--timeout", "10"}));
    const std::optional<Ended> ended = zorpc.wait_for(30s);
    std::istringstream chatty(pc::read_host_file(drive_c() / "CHATTY.PID"));
    for (pid_t pid = 0; chatty >> pid;) {
        kill(pid, SIGKILL);
    }
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(ended->status)) << ended->status;
    EXPECT_EQ(WEXITSTATUS(ended->status), 0) << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
    // What it wrote, cut where the reading stopped, then the next commands.
    const std::string shown = screen();
    EXPECT_LT(shown.find("x"), shown.find("NEXT\n")) << shown;
    EXPECT_NE(shown.find("NEXT\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("DONE\n"), std::string::npos) << shown;
}

TEST_F(ZorpcProcesses, TheLongestScriptTakesLittleMoreMemoryThanItsText) {
    // The bytes a script may have (16 MiB) as lines that each make an event.
    constexpr std::size_t most_script_bytes = 16u << 20;
    const std::string line = "wait 0\n";
    auto peak_kilobytes = [this](const std::string& script) {
        ZorpcProcess zorpc(headless(script));
        const Ended ended = zorpc.wait();
        EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0)
            << pc::read_host_file(folder_.path() / "OUTPUT.TXT");
        return ended.usage.ru_maxrss;
    };
    std::string waits;
    while (waits.size() + line.size() <= most_script_bytes) {
        waits += line;
    }
    const long short_peak = peak_kilobytes(line);
    const long long_peak = peak_kilobytes(waits);
    EXPECT_LT(long_peak - short_peak, static_cast<long>(4 * most_script_bytes / 1024))
        << "kilobytes more for " << waits.size() / line.size() << " lines";
}

TEST_F(ZorpcProcesses, ASignalToZorpcEndsTheHostProgramWithWhatItStarted) {
    host_program("HANG.COM",
                 "#!/bin/sh\ntrap '' TERM HUP\nsleep 100 &\necho $! > SLEEP.PID\necho $$ > SH.PID\n"
                 "wait\n");
    ZorpcProcess zorpc(
        headless("wait 30\n", {"--drive", "C=" + drive_c().string(), "--run", "HANG"}, true));
    ASSERT_TRUE(eventually([this] { return fs::exists(drive_c() / "SH.PID"); }));
    const pid_t shell = std::stoi(pc::read_host_file(drive_c() / "SH.PID"));
    const pid_t sleeper = std::stoi(pc::read_host_file(drive_c() / "SLEEP.PID"));
    kill(zorpc.pid(), SIGTERM);
    const Ended ended = zorpc.wait();
    EXPECT_EQ(WTERMSIG(ended.status), SIGTERM);
    // Orphans are reaped by whoever adopts them.
    EXPECT_TRUE(eventually([=] { return process_gone(shell) && process_gone(sleeper); }));
}

TEST_F(ZorpcProcesses, ASignalDuringADosboxRunTakesItsFolderToo) {
    ZorpcProcess zorpc(headless("wait 30\n", dosbox_run("exec /bin/sleep 100\n"), true));
    ASSERT_TRUE(eventually([this] { return fs::exists(dosbox_told()); }));
    std::string folder = pc::read_host_file(dosbox_told());
    folder.erase(folder.find_last_not_of('\n') + 1);
    EXPECT_EQ(fs::path(folder).parent_path(), tmp());
    EXPECT_TRUE(fs::path(folder).filename().string().starts_with("zorpc-" +
                                                                 std::to_string(zorpc.pid()) + "-"))
        << folder;
    EXPECT_TRUE(fs::exists(fs::path(folder) / "dosbox.conf"));
    kill(zorpc.pid(), SIGTERM);
    const Ended ended = zorpc.wait();
    EXPECT_EQ(WTERMSIG(ended.status), SIGTERM);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(scratch_folders(), std::vector<std::string>());
}

TEST_F(ZorpcProcesses, ADosboxRunOnTheTerminalClearsTheFoldersAKilledZorpcLeft) {
    const std::string stale = left_by_a_killed_zorpc();
    ASSERT_FALSE(stale.empty());
    ZorpcProcess zorpc({dosbox_run(""), folder_.path(), true, {}});
    ASSERT_TRUE(eventually([this] { return fs::exists(dosbox_told()); })) << zorpc.sent();
    EXPECT_TRUE(eventually([this] { return scratch_folders().empty(); }))
        << "left: " << (scratch_folders().empty() ? "" : scratch_folders().front());
    kill(zorpc.pid(), SIGTERM);
    zorpc.wait();
}

TEST_F(ZorpcProcesses, AHostProgramThatLeavesAJobRunningDoesNotHoldAHeadlessRunUp) {
    host_program("LEAVE.COM", "#!/bin/sh\nsleep 100 &\necho $! > SLEEP.PID\necho left\n");
    ZorpcProcess zorpc(
        headless("wait 1\n", {"--drive", "C=" + drive_c().string(), "--run", "LEAVE"}));
    const auto start = std::chrono::steady_clock::now();
    const Ended ended = zorpc.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(WEXITSTATUS(ended.status), 0);
    EXPECT_NE(screen().find("C:\\>LEAVE\nleft\n"), std::string::npos) << screen();
    kill(std::stoi(pc::read_host_file(drive_c() / "SLEEP.PID")), SIGKILL);
}

}  // namespace
}  // namespace zv::app
