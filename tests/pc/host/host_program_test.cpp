#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "pc/drives/unique_fd.h"
#include "pc/host/program.h"
#include "pc/host/running_program.h"
#include "pc/runtime/host_files.h"

namespace zv::pc {
namespace {

namespace fs = std::filesystem;
using pc::read_host_file;
using pc::TempFolder;

// Writes each argument on a line of ARGS.TXT in the directory it runs in.
constexpr std::string_view argv_script =
    "#!/bin/sh\n"
    "for word in \"$@\"; do printf '[%s]\\n' \"$word\"; done > ARGS.TXT\n"
    "exit 7\n";

fs::path make_executable(const TempFolder& folder, std::string_view name, std::string_view bytes) {
    const fs::path file = folder.write(name, bytes);
    fs::permissions(file, fs::perms::owner_exec, fs::perm_options::add);
    return file;
}

TEST(HostProgram, RecognisesScriptsAndElfFilesWithTheirRunBit) {
    TempFolder folder;
    const fs::path script = make_executable(folder, "RUN.SH", argv_script);
    const fs::path elf = folder.path() / "TRUE";
    fs::copy_file("/bin/true", elf);
    const fs::path no_run_bit = folder.write("PLAIN.SH", argv_script);
    const fs::path text_with_run_bit = make_executable(folder, "TEXT.BAT", "echo hello\r\n");
    const fs::path empty_with_run_bit = make_executable(folder, "EMPTY", "");
    fs::create_directory(folder.path() / "DIR");

    EXPECT_TRUE(is_host_executable(script));
    EXPECT_TRUE(is_host_executable(elf));
    EXPECT_FALSE(is_host_executable(no_run_bit));
    EXPECT_FALSE(is_host_executable(text_with_run_bit));
    EXPECT_FALSE(is_host_executable(empty_with_run_bit));
    EXPECT_FALSE(is_host_executable(folder.path() / "DIR"));
    EXPECT_FALSE(is_host_executable(folder.path() / "MISSING"));
}

TEST(HostProgram, ArgumentsArriveVerbatimInTheWorkingDirectory) {
    TempFolder folder;
    const fs::path script = make_executable(folder, "BIN/ARGV.SH", argv_script);
    const fs::path work = folder.path() / "WORK";
    fs::create_directory(work);
    const std::vector<std::string> arguments = {"plain",
                                                "two words",
                                                "it's \"quoted\"",
                                                "a;b && touch PWNED",
                                                "$(touch PWNED)",
                                                "`touch PWNED`",
                                                "*",
                                                "",
                                                "$HOME",
                                                "back\\slash"};

    const HostRun run = capture_host_program(script, arguments, work).run;

    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exit_code, 7);
    std::string expected;
    for (const std::string& word : arguments) {
        expected += "[" + word + "]\n";
    }
    EXPECT_EQ(read_host_file(work / "ARGS.TXT"), expected);
    EXPECT_FALSE(fs::exists(work / "PWNED"));
    EXPECT_FALSE(fs::exists(folder.path() / "BIN" / "ARGS.TXT"));
}

TEST(HostProgram, CapturesOutputAndGivesNoInput) {
    TempFolder folder;
    const fs::path script = make_executable(folder, "TALK.SH",
                                            "#!/bin/sh\n"
                                            "echo out\n"
                                            "echo err >&2\n"
                                            "if read line; then echo \"got $line\"; fi\n"
                                            "echo end\n");
    const CapturedRun run = capture_host_program(script, {}, folder.path());
    ASSERT_TRUE(run.run.started) << run.run.error;
    EXPECT_EQ(run.run.exit_code, 0);
    EXPECT_EQ(run.output, "out\nerr\nend\n");
}

TEST(HostProgram, WithoutCaptureTheChildKeepsTheTerminalAndOutputIsNotCollected) {
    TempFolder folder;
    const fs::path script = make_executable(folder, "ARGV.SH", argv_script);
    std::string shown;
    HostStart start{script, {"x y"}, folder.path(), true, {}, {}};
    start.screen = [&shown](std::string_view bytes) {
        shown += bytes;
        return true;
    };
    const HostRun run = run_host_program(start);
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(read_host_file(folder.path() / "ARGS.TXT"), "[x y]\n");
}

// perl reads a script named /dev/fd/N from that descriptor itself, where
// sh opens the name: both find the script's text.
TEST(HostProgram, ScriptsRunWhicheverWayTheirInterpreterReadsThem) {
    for (const char* script_text :
         {"#!/bin/sh\necho said\n", "#!/usr/bin/perl\nprint \"said\\n\";\n"}) {
        SCOPED_TRACE(script_text);
        TempFolder folder;
        const fs::path script = make_executable(folder, "SAY.COM", script_text);
        const CapturedRun captured = capture_host_program(script, {}, folder.path());
        ASSERT_TRUE(captured.run.started) << captured.run.error;
        EXPECT_EQ(captured.output, "said\n");
    }
}

TEST(HostProgram, ASignalledChildReportsTheSignal) {
    TempFolder folder;
    const fs::path script = make_executable(folder, "DIE.SH", "#!/bin/sh\nkill -TERM $$\n");
    const HostRun run = capture_host_program(script, {}, folder.path()).run;
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exit_code, 128 + 15);
}

// Ended as a signal to zorpc ends it: TERM to its process group, KILL to
// the group after the grace time. Each script waits on a sleep that holds
// the output pipe open too.
TEST(HostProgram, AHungProgramIsEndedWithWhatItStarted) {
    struct Case {
        const char* script;
        int exit_code;
    };
    const Case cases[] = {
        {"#!/bin/sh\nsleep 30\necho late\n", 128 + 15},
        {"#!/bin/sh\ntrap '' TERM\nsleep 30\necho late\n", 128 + 9},
    };
    for (const Case& each : cases) {
        TempFolder folder;
        const fs::path script = make_executable(folder, "HANG.SH", each.script);
        std::thread ender([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            end_running_host_program();
        });
        const auto start = std::chrono::steady_clock::now();
        const CapturedRun run = capture_host_program(script, {}, folder.path());
        ender.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        ASSERT_TRUE(run.run.started) << run.run.error;
        EXPECT_EQ(run.run.exit_code, each.exit_code) << each.script;
        EXPECT_EQ(run.output, "") << each.script;
    }
}

// Whatever zorpc ignores or blocks, a program starts as a fresh process
// would; headless it has a session (and so a process group) of its own.
TEST(HostProgram, StartsWithDefaultSignalActionsAnEmptyMaskAndAGroupOfItsOwn) {
    TempFolder folder;
    // The shell's own mask changes while it waits for a command: the mask
    // it started with is read by what it becomes.
    const fs::path script = make_executable(folder, "SIGS.SH",
                                            "#!/bin/sh\n"
                                            "read -r stat < /proc/$$/stat\n"
                                            "set -- $stat\n"
                                            "[ \"$5\" = \"$$\" ] && echo own group\n"
                                            "[ \"$6\" = \"$$\" ] && echo own session\n"
                                            "exec grep -E '^Sig(Blk|Ign):' /proc/self/status\n");
    struct sigaction ignore {};
    struct sigaction interrupt_before {};
    struct sigaction pipe_before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &interrupt_before);
    sigaction(SIGPIPE, &ignore, &pipe_before);
    sigset_t blocked;
    sigset_t mask_before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, &mask_before);

    const CapturedRun run = capture_host_program(script, {}, folder.path());

    pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
    sigaction(SIGINT, &interrupt_before, nullptr);
    sigaction(SIGPIPE, &pipe_before, nullptr);
    ASSERT_TRUE(run.run.started) << run.run.error;
    // Signals 32 and 33 (the C library's own) included.
    const std::size_t blocked_at = run.output.find("SigBlk:\t");
    const std::size_t ignored_at = run.output.find("SigIgn:\t");
    ASSERT_NE(blocked_at, std::string::npos) << run.output;
    ASSERT_NE(ignored_at, std::string::npos) << run.output;
    EXPECT_EQ(std::stoull(run.output.substr(blocked_at + 8, 16), nullptr, 16), 0u);
    EXPECT_EQ(std::stoull(run.output.substr(ignored_at + 8, 16), nullptr, 16), 0u);
    EXPECT_TRUE(run.output.starts_with("own group\nown session\n")) << run.output;
}

// What the descriptors hold runs, in the folder they hold, whatever their
// names are by then.
TEST(HostProgram, RunsTheFileAndInTheFolderOfItsDescriptors) {
    TempFolder folder;
    const fs::path script = make_executable(folder, "BIN/ARGV.SH", argv_script);
    fs::create_directory(folder.path() / "WORK");
    const UniqueFd program(open(script.c_str(), O_PATH | O_CLOEXEC));
    const UniqueFd work(open((folder.path() / "WORK").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(program.valid() && work.valid());
    fs::rename(folder.path() / "BIN", folder.path() / "MOVED");
    fs::rename(folder.path() / "WORK", folder.path() / "WORKED");
    make_executable(folder, "BIN/ARGV.SH", "#!/bin/sh\ntouch PWNED\n");
    fs::create_directory(folder.path() / "WORK");

    HostStart start{script, {"one"}, folder.path() / "WORK", false, {}, {}};
    start.program_file = program.get();
    start.working_folder = work.get();
    const HostRun run = run_host_program(start);

    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_EQ(read_host_file(folder.path() / "WORKED" / "ARGS.TXT"), "[one]\n");
    EXPECT_FALSE(fs::exists(folder.path() / "WORK" / "ARGS.TXT"));
    EXPECT_FALSE(fs::exists(folder.path() / "WORK" / "PWNED"));
}

// Whatever zorpc has open, even without the close-on-exec flag, stays its
// own: a program has its three standard streams (the listing's own
// descriptor of the folder it reads is the fourth).
TEST(HostProgram, GetsNoDescriptorOfZorpcs) {
    TempFolder folder;
    const fs::path list = folder.path() / "LS";
    fs::copy_file("/bin/ls", list);
    const UniqueFd kept(fcntl(STDERR_FILENO, F_DUPFD, 20));
    ASSERT_TRUE(kept.valid());
    const CapturedRun run = capture_host_program(list, {"/proc/self/fd"}, folder.path());
    ASSERT_TRUE(run.run.started) << run.run.error;
    EXPECT_EQ(run.output, "0\n1\n2\n3\n");
}

TEST(HostProgram, RefusesWhatItCannotRun) {
    TempFolder folder;
    const fs::path no_run_bit = folder.write("PLAIN.SH", argv_script);
    const fs::path text = make_executable(folder, "TEXT.SH", "touch PWNED\n");
    const fs::path good = make_executable(folder, "ARGV.SH", argv_script);
    const fs::path missing_interpreter =
        make_executable(folder, "ODD.SH", "#!/nonexistent/interpreter\n");

    for (const fs::path& program : {no_run_bit, text, missing_interpreter}) {
        const HostRun run = capture_host_program(program, {}, folder.path()).run;
        EXPECT_FALSE(run.started) << program;
        EXPECT_NE(run.error, "") << program;
    }
    const HostRun nowhere = capture_host_program(good, {}, folder.path() / "MISSING").run;
    EXPECT_FALSE(nowhere.started);
    EXPECT_NE(nowhere.error, "");
    EXPECT_FALSE(fs::exists(folder.path() / "PWNED"));
    EXPECT_FALSE(fs::exists(folder.path() / "ARGS.TXT"));
}

}  // namespace
}  // namespace zv::pc
