// A host process that keeps exchanging C:\SUB, or the drive's folder
// itself, with a symlink to a folder outside the drive, while command lines
// work there: a host program started from there runs as the drive holds
// it, in the folder the drive holds, and COPY and redirection read, create
// and change nothing outside.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "pc/drives/beneath.h"
#include "pc/runtime/host_files.h"
#include "pc/shell/interpreter.h"
#include "shell_machine_fixture.h"
#include "support/exchange_race.h"
#include "support/host_tree.h"

namespace zv::pc::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string secret = "TOP SECRET\r\n";

// Whether the kernel resolves paths (true) or our walk does.
class ShellRace : public ShellMachine, public ::testing::WithParamInterface<bool> {
  protected:
    ShellRace() {
        use_kernel_beneath(GetParam());
        write("C/SUB/DATA.TXT", "inside\r\n");
        write("C/SOURCE.TXT", "source\r\n");
        program("C/SUB/RUN.COM", "#!/bin/sh\necho ran >> RAN.TXT\n");
        program("C/GO.COM", "#!/bin/sh\necho ran >> WENT.TXT\n");
        write("outside/DATA.TXT", secret);
        // Run, it would leave its mark beside the drive's folder.
        program("outside/RUN.COM",
                "#!/bin/sh\necho escaped >> '" + host_path("ESCAPED.TXT").string() + "'\n");
        program("outside/GO.COM",
                "#!/bin/sh\necho escaped >> '" + host_path("ESCAPED.TXT").string() + "'\n");
        fs::create_directory_symlink("../outside", host_path("C/SWAP"));
        fs::create_directory_symlink("outside", host_path("C-SWAP"));
    }
    ~ShellRace() override { use_kernel_beneath(true); }

    void program(const std::string& relative, const std::string& script) {
        write(relative, script);
        fs::permissions(host_path(relative), fs::perms::owner_exec, fs::perm_options::add);
    }
    void run_line(std::string_view line) { Shell(machine()).run_line(line); }

    // Repeats a command line in a DOS folder while a folder ("C/SUB" by
    // default) and its symlink out are exchanged; the folder is itself
    // again afterwards.
    void race(std::string_view folder, std::string_view line, const std::string& inside = "C/SUB",
              const std::string& out = "C/SWAP") {
        ASSERT_EQ(machine().files().change_directory(folder), DosError::none);
        {
            const zv::test::Exchanger exchanger(host_path(inside), host_path(out));
            const auto end = Clock::now() + std::chrono::milliseconds(700);
            while (Clock::now() < end) {
                run_line(line);
            }
            EXPECT_GT(exchanger.exchanges(), 0);
        }
        if (fs::is_symlink(host_path(inside))) {
            ASSERT_EQ(::renameat2(AT_FDCWD, host_path(inside).c_str(), AT_FDCWD,
                                  host_path(out).c_str(), RENAME_EXCHANGE),
                      0);
        }
        ASSERT_EQ(machine().files().change_directory("C:\\"), DosError::none);
    }
};

TEST_P(ShellRace, AHostProgramRunsAsTheDriveHoldsItAndWhereTheDriveHoldsIt) {
    const zv::test::HostTree outside = zv::test::host_tree(host_path("outside"));
    // The program and the folder it runs in raced; then the program alone.
    race("C:\\SUB", "RUN");
    race("C:\\", "SUB\\RUN");
    EXPECT_EQ(zv::test::host_tree(host_path("outside")), outside);
    EXPECT_FALSE(exists("ESCAPED.TXT"));
    // Some starts got through the race, each in its own current folder.
    for (const char* marks : {"C/SUB/RAN.TXT", "C/RAN.TXT"}) {
        const std::string ran = read(marks).value_or("");
        EXPECT_TRUE(ran.starts_with("ran\n")) << marks;
        EXPECT_EQ(ran.find_first_not_of("ran\n"), std::string::npos) << ran;
    }
}

// The drive's own folder exchanged: the PC keeps the folder it was given.
TEST_P(ShellRace, TheDriveFolderItselfSwappedRunsAndWritesNothingOutside) {
    const zv::test::HostTree outside = zv::test::host_tree(host_path("outside"));
    race("C:\\", "GO", "C", "C-SWAP");
    race("C:\\", "ECHO x > NEW.TXT", "C", "C-SWAP");
    race("C:\\", "COPY SOURCE.TXT COPIED.TXT >NUL", "C", "C-SWAP");
    EXPECT_EQ(zv::test::host_tree(host_path("outside")), outside);
    EXPECT_FALSE(exists("ESCAPED.TXT"));
    EXPECT_TRUE(read("C/WENT.TXT").value_or("").starts_with("ran\n"));
    EXPECT_EQ(read("C/NEW.TXT"), "x \r\n");
    EXPECT_EQ(read("C/COPIED.TXT"), "source\r\n");
}

TEST_P(ShellRace, CopyAndRedirectionReadCreateAndChangeNothingOutside) {
    const zv::test::HostTree outside = zv::test::host_tree(host_path("outside"));
    int copies = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(700);
    {
        const zv::test::Exchanger exchanger(host_path("C/SUB"), host_path("C/SWAP"));
        while (Clock::now() < end) {
            run_line("COPY SUB\\DATA.TXT COPIED.TXT >NUL");
            if (const auto copied = read("C/COPIED.TXT")) {
                EXPECT_TRUE(copied->starts_with("inside\r\n"));
                copies += copied->starts_with("inside\r\n") ? 1 : 0;
                run_line("DEL COPIED.TXT");
            }
            run_line("COPY SOURCE.TXT SUB\\NEW.TXT >NUL");
            run_line("DEL SUB\\NEW.TXT >NUL");
            run_line("ECHO x > SUB\\NEW.TXT");
            run_line("DEL SUB\\NEW.TXT >NUL");
            run_line("ECHO x >> SUB\\DATA.TXT");
        }
    }
    EXPECT_EQ(zv::test::host_tree(host_path("outside")), outside);
    EXPECT_GT(copies, 0);  // the race let the inside file through as well
}

INSTANTIATE_TEST_SUITE_P(Resolution, ShellRace, ::testing::Values(true, false),
                         zv::test::resolution_name);

}  // namespace
}  // namespace zv::pc::test
