// The PC's speaker as zorpc writes it (--sound-out), headless on the virtual
// clock: the menu's chirp at its frequencies and lengths; and on a real
// terminal through SDL's audio, with no device and with its disk driver.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/host/program.h"
#include "pc/runtime/host_files.h"
#include "support/speaker_tones.h"
#include "support/tmux_session.h"

namespace zv::app {
namespace {

namespace fs = std::filesystem;

constexpr int sample_rate = 44100;
constexpr double tick = 1 / 18.2;
// The menu's chirp: four tones of a clock tick each.
const std::vector<std::pair<double, double>> chirp = {
    {400, tick}, {800, tick}, {1200, tick}, {1600, tick}};

class ZorpcSound : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(drive_c_);
        // Zorvant installed from A: (the menu it ends on chirps too).
        const pc::CapturedRun install = headless(
            "type A:\nkey Enter\ntype ZORVANT\nkey Enter\nwait 1\nkey Space\nwait 3\n", {});
        ASSERT_EQ(install.run.exit_code, 0) << install.output;
        ASSERT_TRUE(fs::exists(drive_c_ / "ZORVANT" / "ZOR.CFG"));
    }

    pc::CapturedRun headless(const std::string& script, const std::vector<std::string>& more) {
        folder_.write("SCRIPT.TXT", script);
        std::vector<std::string> arguments = {"--headless",
                                              "--script",
                                              "SCRIPT.TXT",
                                              "--drive",
                                              "C=" + drive_c_.string(),
                                              "--clock",
                                              "12-21-2026 09:00:00",
                                              "--timeout",
                                              "20"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return pc::capture_host_program(ZORPC_BINARY, arguments, folder_.path());
    }

    // The tones of GO with that sound setting, from the WAV it writes.
    std::vector<test::HeardTone> tones_of_go(const std::string& sound_setting,
                                             std::vector<std::string> more = {}) {
        pc::write_host_file(drive_c_ / "ZORVANT" / "ZOR.CFG",
                            "C\r\nZORVANT\r\n" + sound_setting + "\r\nNO MOUSE\r\n1\r\n");
        more.insert(more.end(), {"--sound-out", "GO.WAV"});
        const pc::CapturedRun run = headless("type GO\nkey Enter\nwait 2\n", more);
        EXPECT_EQ(run.run.exit_code, 0) << run.output;
        EXPECT_EQ(run.output, "");
        const auto samples = test::wav_samples(folder_.path() / "GO.WAV", sample_rate);
        EXPECT_TRUE(samples) << "not an 8-bit mono WAV file of 44100 samples a second";
        return samples ? test::tones_in(*samples, sample_rate) : std::vector<test::HeardTone>{};
    }

    pc::TempFolder folder_;
    fs::path drive_c_ = folder_.path() / "c";
};

TEST_F(ZorpcSound, GoChirpsItsFourTonesOfATickEach) {
    for (const auto& more : std::vector<std::vector<std::string>>{{}, {"--mute"}}) {
        const std::vector<test::HeardTone> tones = tones_of_go("SOUND", more);
        test::expect_tones(tones, chirp);
        for (std::size_t i = 1; i < tones.size(); ++i) {
            // one after the other, as the machine's clock runs
            EXPECT_NEAR(tones[i].start_seconds, tones[i - 1].start_seconds + tick, 0.001) << i;
        }
    }
}

TEST_F(ZorpcSound, WithNoSoundGoIsSilent) {
    EXPECT_EQ(tones_of_go("NO SOUND").size(), 0u);
}

TEST_F(ZorpcSound, TheSameRunWritesTheSameFile) {
    tones_of_go("SOUND");
    const std::string first = pc::read_host_file(folder_.path() / "GO.WAV");
    tones_of_go("SOUND");
    EXPECT_EQ(pc::read_host_file(folder_.path() / "GO.WAV"), first);
    EXPECT_GT(first.size(), 44u);
}

TEST_F(ZorpcSound, ASoundFileThatCannotBeWrittenStopsTheStart) {
    folder_.write("SCRIPT.TXT", "type GO\nkey Enter\n");
    const pc::CapturedRun run = headless(
        "type GO\nkey Enter\n", {"--sound-out", (folder_.path() / "no" / "GO.WAV").string()});
    EXPECT_EQ(run.run.exit_code, 1);
    EXPECT_EQ(run.output, "zorpc: cannot write " + (folder_.path() / "no" / "GO.WAV").string() +
                              ": No such file or directory\n");
}

TEST_F(ZorpcSound, ASoundFileIntoAPipeIsTheSameFile) {
    tones_of_go("SOUND");
    const std::string file = pc::read_host_file(folder_.path() / "GO.WAV");
    const pc::CapturedRun piped =
        headless("type GO\nkey Enter\nwait 2\n", {"--sound-out", "/dev/stdout"});
    EXPECT_EQ(piped.run.exit_code, 0);
    EXPECT_EQ(piped.output.size(), file.size());
    EXPECT_TRUE(piped.output == file) << "the bytes differ";
}

// The menu as GO leaves it on the terminal, and nothing else there.
const std::vector<std::string> menu_on_the_terminal = {
    "        ***  Zorvant  MAGIC  MAIN  MENU  ***",
    "",
    " GAMES     GO        ZORVANT",
    "",
    " Type ZORVANT to get help",
    "",
    "",
    "C:\\ZORVANT>",
};

class ZorpcSoundOnATerminal : public ZorpcSound {
  protected:
    // Runs --run GO in tmux with SOUND on, checks the screen, then EXIT.
    // The data folder, and what a sound system leaves in HOME and TMPDIR,
    // stay in the test's folder.
    void run_go(const std::vector<std::string>& environment) {
        if (!test::TmuxSession::program()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        fs::create_directories(folder_.path() / "home");
        fs::create_directories(folder_.path() / "tmp");
        std::vector<std::string> command = {"HOME=" + (folder_.path() / "home").string(),
                                            "TMPDIR=" + (folder_.path() / "tmp").string(),
                                            "XDG_DATA_HOME=" + (folder_.path() / "data").string()};
        command.insert(command.end(), environment.begin(), environment.end());
        command.insert(command.end(), {ZORPC_BINARY, "--drive", "C=" + drive_c_.string(), "--cd",
                                       "C:\\ZORVANT", "--run", "GO"});
        const test::TmuxSession terminal(command);
        ASSERT_TRUE(terminal.wait_for_text("Type ZORVANT to get help")) << terminal.capture();
        // The chirp has played, and the sound system had time to say anything.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::vector<std::string> rows;
        std::istringstream screen(terminal.capture());
        for (std::string row; std::getline(screen, row);) {
            rows.push_back(row);
        }
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        EXPECT_EQ(rows, menu_on_the_terminal);
        terminal.send_keys("EXIT", true);
        terminal.send_keys("Enter");
        ASSERT_TRUE(terminal.wait_for([](const std::string& text) {
            return text.find("Type ZORVANT") == std::string::npos;
        })) << terminal.capture();
    }
};

TEST_F(ZorpcSoundOnATerminal, WithoutAnAudioDeviceTheScreenStaysClean) {
    unsetenv("SDL_AUDIODRIVER");
    run_go({});
}

TEST_F(ZorpcSoundOnATerminal, SdlsDiskDriverGetsTheChirp) {
    const fs::path raw = folder_.path() / "audio.raw";
    run_go({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()});
    // zorpc has ended: its audio played out first.
    const std::string bytes = pc::read_host_file(raw);
    const std::vector<test::HeardTone> tones =
        test::tones_in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), sample_rate);
    test::expect_tones(tones, chirp);
}

}  // namespace
}  // namespace zv::app
