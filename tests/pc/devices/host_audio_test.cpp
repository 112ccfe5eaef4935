// The host's audio through SDL's own drivers: disk (samples into a file, in
// real time), dummy (a device that plays nowhere), and one that does not
// exist (no audio at all). None may fail or print.

#include "pc/devices/host_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "pc/runtime/host_files.h"
#include "support/speaker_tones.h"

namespace zv::pc {
namespace {

// Waits (a few seconds at most) for the audio thread to settle.
HostAudio::State settled_state(const HostAudio& audio) {
    for (int i = 0; i < 500 && audio.state() == HostAudio::State::starting; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return audio.state();
}

TEST(HostAudio, NothingStartsBeforeTheFirstNote) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const HostAudio audio;
    EXPECT_EQ(audio.state(), HostAudio::State::not_started);
}

TEST(HostAudio, TheDiskDriverGetsTheNotesAsSquareWaves) {
    const TempFolder folder;
    const std::filesystem::path raw = folder.path() / "audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    testing::internal::CaptureStderr();
    {
        HostAudio audio;
        for (int hertz : {400, 800, 1200, 1600}) {
            audio.play({0, hertz, 0.1});
        }
        EXPECT_EQ(settled_state(audio), HostAudio::State::playing);
    }  // plays out what is queued
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string bytes = read_host_file(raw);
    const std::vector<test::HeardTone> tones =
        test::tones_in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), speaker_sample_rate);
    test::expect_tones(tones, {{400, 0.1}, {800, 0.1}, {1200, 0.1}, {1600, 0.1}});
}

std::size_t threads_of_this_process() {
    std::size_t threads = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        threads += entry.is_directory() ? 1 : 0;
    }
    return threads;
}

TEST(HostAudio, AQuietSpeakerClosesItsDeviceAndOpensItAgainAtTheNextNote) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::size_t alone = threads_of_this_process();
    HostAudio audio;
    audio.play({0, 904, 0.05});
    ASSERT_EQ(settled_state(audio), HostAudio::State::playing);
    EXPECT_GE(threads_of_this_process(), alone + 2);  // ours and the device's
    // After a second of quiet only our own waits, asleep.
    const auto quiet = [&] {
        for (int i = 0; i < 500 && threads_of_this_process() > alone + 1; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return threads_of_this_process();
    };
    EXPECT_EQ(quiet(), alone + 1);
    audio.play({2, 400, 0.05});
    for (int i = 0; i < 500 && threads_of_this_process() < alone + 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(threads_of_this_process(), alone + 2);
    EXPECT_EQ(audio.state(), HostAudio::State::playing);
    EXPECT_EQ(quiet(), alone + 1);
}

TEST(HostAudio, ADevicePlaysAndNoDeviceIsSilenceWithoutAWordEither) {
    const struct {
        const char* driver;
        HostAudio::State state;
    } cases[] = {
        {"dummy", HostAudio::State::playing},
        {"no-such-driver", HostAudio::State::unavailable},
    };
    for (const auto& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        testing::internal::CaptureStderr();
        {
            HostAudio audio;
            audio.play({0, 904, 0.1});
            EXPECT_EQ(settled_state(audio), c.state) << c.driver;
            audio.play({0.1, 400, 0.05});
            EXPECT_EQ(audio.state(), c.state) << c.driver;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.driver;
    }
}

}  // namespace
}  // namespace zv::pc
