// Real DOS programs on the emulated PC: which files go to DOSBox, the
// messages without DOSBox or a display, what DOSBox is given (through a
// stand-in that records it), its failures, and a real headless DOSBox run
// of a small DOS program of ours from a batch file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <regex>
#include <string>
#include <vector>

#include "dosbox_fixture.h"
#include "pc/host/program.h"
#include "pc/machine/program_image.h"
#include "pc/standard_parts.h"

namespace zv::pc {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view dos_exe("MZ\x90\x00\x03\x00\x00\x00\x04\x00", 10);

class DosboxRunTest : public DosboxTest {
  protected:
    fs::path host(const std::string& relative) const { return root.path() / relative; }
    void write(const std::string& relative, std::string_view bytes) const {
        root.write(relative, bytes);
    }
    // A stand-in for DOSBox in root/bin: a script with that body.
    fs::path fake_dosbox(const std::string& body) const {
        const fs::path script = root.write("bin/dosbox", "#!/bin/sh\n" + body);
        fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
        return script;
    }
    // Records its arguments, the configuration it was given, the folder
    // each mount line reaches and where it ran (shell built-ins only: PATH
    // may be empty).
    fs::path recording_dosbox() const {
        const std::string record = host("record").string();
        fs::create_directories(record);
        return fake_dosbox(
            "printf '%s\\n' \"$@\" > '" + record +
            "/args'\nwhile IFS= read -r line; do printf '%s\\n' \"$line\"; done < \"$2\" > '" +
            record +
            "/conf'\n"
            "while read -r word letter folder rest; do\n"
            "  folder=${folder#\\\"}; folder=${folder%\\\"}\n"
            "  if [ \"$word\" = mount ]; then (cd \"$folder\" && echo \"$letter $(pwd -P)\"); fi\n"
            "done < \"$2\" > '" +
            record + "/mounts'\npwd > '" + record + "/pwd'\n");
    }
    // The configuration DOSBox got, each descriptor's number as N.
    std::string recorded_conf() const {
        return std::regex_replace(read_host_file(host("record/conf")),
                                  std::regex("/proc/self/fd/[0-9]+"), "/proc/self/fd/N");
    }
};

TEST_F(DosboxRunTest, TheFileDecidesWhoRunsIt) {
    fs::create_directories(host("nothing"));
    const ScopedVariable path("PATH", host("nothing").string());
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    struct Case {
        const char* file;
        std::string bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"PLAY.EXE", std::string(dos_exe), "PLAY.EXE is a DOS program: install DOSBox to run it"},
        {"OLD.EXE", "ZM\x10\x00", "OLD.EXE is a DOS program: install DOSBox to run it"},
        {"TINY.COM", "\xB4\x4C\xCD\x21", "TINY.COM is a DOS program: install DOSBox to run it"},
        {"IMAGE.COM", make_program_image("nosuch"),
         "Cannot run IMAGE.COM: not a program for this PC"},
        {"TEXT.EXE", "no header here", "Cannot run TEXT.EXE: not a program for this PC"},
        {"EMPTY.COM", "", "Cannot run EMPTY.COM: not a program for this PC"},
    };
    for (const Case& c : cases) {
        write(std::string("C/") + c.file, c.bytes);
        machine().clear_screen();
        const ProgramOutcome outcome = machine().execute(std::string("C:\\") + c.file, "one");
        EXPECT_EQ(outcome.message, c.message) << c.file;
        EXPECT_EQ(outcome.exit_code, 1) << c.file;
        EXPECT_EQ(machine().row_text(1), c.message + std::string(80 - c.message.size(), ' '))
            << c.file;
    }

    const fs::path script = root.write("C/HOST.COM", "#!/bin/sh\necho host ran\n");
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    machine().clear_screen();
    const ProgramOutcome outcome = machine().execute("C:\\HOST.COM", "");
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(machine().row_text(1).substr(0, 9), "host ran ") << "a host program stays one";
}

TEST_F(DosboxRunTest, WithoutDosboxTheBatchFileGoesOn) {
    fs::create_directories(host("nothing"));
    const ScopedVariable path("PATH", host("nothing").string());
    write("C/GAMES/PLAY.EXE", dos_exe);
    write("C/AUTOEXEC.BAT", "@ECHO OFF\r\nCD \\GAMES\r\nPLAY one\r\nECHO after>C:\\AFTER.TXT\r\n");
    machine().boot();
    EXPECT_EQ(read_host_file(host("C/AFTER.TXT")), "after\r\n");
    const std::string message = "PLAY.EXE is a DOS program: install DOSBox to run it";
    EXPECT_EQ(machine().row_text(1), message + std::string(80 - message.size(), ' ')) << screen();
    EXPECT_EQ(machine().row_text(2).substr(0, 10), "C:\\GAMES> ") << "then the prompt";
}

TEST_F(DosboxRunTest, WithoutADisplayDosboxIsNotStarted) {
    recording_dosbox();
    const ScopedVariable path("PATH", host("bin").string());
    const ScopedVariable display("DISPLAY", std::nullopt);
    const ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedVariable driver("SDL_VIDEODRIVER", std::nullopt);
    write("C/PLAY.EXE", dos_exe);
    ProgramOutcome outcome = machine().execute("C:\\PLAY.EXE", "");
    EXPECT_EQ(outcome.message, "PLAY.EXE is a DOS program: DOSBox needs a display to run it");
    EXPECT_FALSE(fs::exists(host("record/args")));

    const ScopedVariable wayland_now("WAYLAND_DISPLAY", "wayland-0");
    outcome = machine().execute("C:\\PLAY.EXE", "");
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(fs::exists(host("record/args"))) << "a Wayland display is one";
}

TEST_F(DosboxRunTest, DosboxGetsTheDrivesTheDirectoryAndTheWordsWithTheTerminalAside) {
    config.dosbox_program = recording_dosbox();
    config.dosbox_settings = root.write("my.conf", "[cpu]\ncycles=3000\n[autoexec]\nc:\n");
    front_end.terminal = true;
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    fs::create_directories(host("nothing"));
    const ScopedVariable path("PATH", host("nothing").string());
    write("C/GAMES/PLAY.EXE", dos_exe);
    fs::create_directories(host("D/SAVES"));
    ASSERT_EQ(machine().files().select_drive(3), DosError::none);
    ASSERT_EQ(machine().files().change_directory("D:\\SAVES"), DosError::none);

    const ProgramOutcome outcome = machine().execute("C:\\GAMES\\PLAY.EXE", " one  Two 5%");

    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(recorded_conf(),
              "[cpu]\ncycles=3000\n"
              "[autoexec]\n@echo off\n"
              "mount A /proc/self/fd/N -t cdrom\n"
              "mount C /proc/self/fd/N\n"
              "mount D /proc/self/fd/N\n"
              "D:\n"
              "cd \\SAVES\n"
              "C:\\GAMES\\PLAY.EXE one Two 5%%\n"
              "exit\n");
    EXPECT_EQ(read_host_file(host("record/mounts")),
              "A " + folder("A") + "\nC " + folder("C") + "\nD " + folder("D") + "\n");
    const std::string args = read_host_file(host("record/args"));
    ASSERT_TRUE(args.starts_with("-conf\n")) << args;
    const fs::path conf_file = args.substr(6, args.size() - 7);
    EXPECT_FALSE(fs::exists(conf_file)) << "the configuration is removed after the run";
    const std::string ran_in = read_host_file(host("record/pwd"));
    EXPECT_EQ(ran_in.find(fs::canonical(root.path()).string()), std::string::npos)
        << "DOSBox runs outside the drives' folders: " << ran_in;
    EXPECT_EQ(front_end.events, (std::vector<std::string>{"suspend", "resume"}));
}

// DOSBox mounts the folder a drive holds, not the path it was mapped by:
// a host process that made that path a symlink out of the drive leads
// DOSBox nowhere else.
TEST_F(DosboxRunTest, DosboxGetsTheFoldersTheDrivesHold) {
    config.dosbox_program = recording_dosbox();
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    write("C/PLAY.EXE", dos_exe);
    ASSERT_TRUE(machine().files().drive_present(2));  // mapped, before the exchange
    fs::create_directories(host("outside"));
    fs::create_directory_symlink(host("outside"), host("elsewhere"));
    ASSERT_EQ(::renameat2(AT_FDCWD, host("C").c_str(), AT_FDCWD, host("elsewhere").c_str(),
                          RENAME_EXCHANGE),
              0);

    const ProgramOutcome outcome = machine().execute("C:\\PLAY.EXE", "");

    EXPECT_EQ(outcome.message, "");
    const std::string mounts = read_host_file(host("record/mounts"));
    EXPECT_NE(mounts.find("\nC " + fs::canonical(host("elsewhere")).string() + "\n"),
              std::string::npos)
        << mounts;
    EXPECT_EQ(mounts.find(fs::canonical(host("outside")).string()), std::string::npos) << mounts;
}

TEST_F(DosboxRunTest, WhatGoesWrongIsOneLine) {
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    write("C/PLAY.EXE", dos_exe);
    struct Case {
        const char* what;
        std::string dosbox;  // the stand-in's body; empty: none at that path
        std::string settings;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"DOSBox's own fatal error",
         "echo 'DOSBox version 0.74-3'\n"
         "echo 'Exit to error: Can'\"'\"'t init SDL No video'\n",
         "", "Cannot run PLAY.EXE: DOSBox stopped: Can't init SDL No video"},
        {"a failing status", "exit 3\n", "", "Cannot run PLAY.EXE: DOSBox ended with status 3"},
        {"no program where it was set", "", "",
         "PLAY.EXE is a DOS program: the DOSBox program set for this PC cannot be run"},
        {"settings that cannot be read", "exit 0\n", "missing.conf",
         "Cannot run PLAY.EXE: the DOSBox settings file cannot be read"},
    };
    for (const Case& c : cases) {
        config.dosbox_program = c.dosbox.empty() ? host("bin/none") : fake_dosbox(c.dosbox);
        config.dosbox_settings = c.settings.empty() ? fs::path() : host(c.settings);
        Machine pc(with_standard_parts(config));
        const ProgramOutcome outcome = pc.execute("C:\\PLAY.EXE", "");
        EXPECT_EQ(outcome.message, c.message) << c.what;
        EXPECT_EQ(outcome.exit_code, 1) << c.what;
    }
}

TEST_F(DosboxRunTest, NamesDosboxCouldMistakeAreRefused) {
    config.dosbox_program = recording_dosbox();
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    write("C/Long Games Folder/PLAY.EXE", dos_exe);
    write("C/OLD~1/PLAY.EXE", dos_exe);
    // A folder whose path no batch line could carry is a descriptor to DOSBox.
    fs::create_directories(host("quote\"d\nexit"));
    config.drives[3] = DriveMapping{host("quote\"d\nexit"), false, std::nullopt};

    Machine pc(with_standard_parts(config));
    ProgramOutcome outcome = pc.execute("C:\\LO0990~1\\PLAY.EXE", "");
    EXPECT_EQ(outcome.message,
              "Cannot run PLAY.EXE: DOSBox may know LO0990~1 by another name (give it an 8.3 "
              "name)");
    EXPECT_FALSE(fs::exists(host("record/args")));

    outcome = pc.execute("C:\\OLD~1\\PLAY.EXE", "");
    EXPECT_EQ(outcome.message, "") << "a host name that is 8.3 with a ~ is its own name";
    EXPECT_NE(read_host_file(host("record/conf")).find("\nC:\\OLD~1\\PLAY.EXE\n"),
              std::string::npos);
    EXPECT_NE(read_host_file(host("record/mounts"))
                  .find("\nD " + fs::canonical(host("quote\"d\nexit")).string() + "\n"),
              std::string::npos);
}

// DOSBox 0.74 lists a host name past ASCII byte for byte but reaches none
// (CD, a program's path): a name in code page 437 letters here is refused,
// in the program's path and in the current directory.
TEST_F(DosboxRunTest, NamesPastAsciiAreRefused) {
    config.dosbox_program = recording_dosbox();
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    write("C/SPIELE/\xC3\x96l/PLAY.EXE", dos_exe);  // Öl
    write("C/PLAY.EXE", dos_exe);
    fs::create_directories(
        host("D/\xC3\x9C"
             "ber"));  // Über
    Machine pc(with_standard_parts(config));

    ProgramOutcome outcome = pc.execute("C:\\SPIELE\\\x99L\\PLAY.EXE", "");
    EXPECT_EQ(outcome.message,
              "Cannot run PLAY.EXE: DOSBox cannot reach \x99L (give it a name in ASCII)");
    ASSERT_EQ(pc.files().change_directory("D:\\\x9A"
                                          "BER"),
              DosError::none);
    ASSERT_EQ(pc.files().select_drive(3), DosError::none);
    outcome = pc.execute("C:\\PLAY.EXE", "");
    EXPECT_EQ(outcome.message,
              "Cannot run PLAY.EXE: DOSBox cannot reach \x9A"
              "BER (give it a name in ASCII)");
    EXPECT_FALSE(fs::exists(host("record/args")));
}

TEST_F(DosboxRunTest, ZorpcPassesItsDosboxOptionsOn) {
    const fs::path dosbox = recording_dosbox();
    const ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
    write("D/PLAY.EXE", dos_exe);
    const fs::path settings = root.write("my.conf", "[cpu]\ncycles=3000\n");
    const fs::path script = root.write("script.txt", "wait 1\n");
    const CapturedRun run = capture_host_program(
        ZORPC_BINARY,
        {"--headless", "--drive", "C=" + host("C").string(), "--drive", "D=" + host("D").string(),
         "--run", "D:\\PLAY.EXE x", "--script", script.string(), "--dosbox", dosbox.string(),
         "--dosbox-conf", settings.string()},
        root.path());
    ASSERT_TRUE(run.run.started) << run.run.error;
    EXPECT_EQ(run.run.exit_code, 0) << run.output;
    const std::string conf = read_host_file(host("record/conf"));
    EXPECT_TRUE(conf.starts_with("[cpu]\ncycles=3000\n[autoexec]\n")) << conf;
    EXPECT_NE(conf.find("\nC:\ncd \\\nD:\\PLAY.EXE x\nexit\n"), std::string::npos) << conf;
}

TEST_F(DosboxRunTest, ARealDosProgramRunsInDosboxAndTheBatchFileGoesOn) {
    if (!dosbox_installed()) {
        GTEST_SKIP() << "dosbox is not installed";
    }
    const HeadlessDosbox headless;
    write("A/WRITE.COM", write_args_com);
    fs::create_directories(host("D/SAVES"));
    write("C/AUTOEXEC.BAT",
          "@ECHO OFF\r\nD:\r\nCD \\SAVES\r\nA:\\WRITE.COM one Two\r\n"
          "A:\r\nWRITE three\r\nECHO after>C:\\AFTER.TXT\r\n");
    machine().boot();

    EXPECT_EQ(read_host_file(host("D/SAVES/ARGS.TXT")), " one Two");
    EXPECT_FALSE(fs::exists(host("A/ARGS.TXT"))) << "drive A: stayed read-only in DOSBox";
    EXPECT_EQ(read_host_file(host("C/AFTER.TXT")), "after\r\n") << screen();
    EXPECT_EQ(screen().find("Cannot run"), std::string::npos) << screen();
}

}  // namespace
}  // namespace zv::pc
