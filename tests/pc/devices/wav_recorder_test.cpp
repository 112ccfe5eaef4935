#include "pc/devices/wav_recorder.h"

#include <gtest/gtest.h>

#include "pc/runtime/host_files.h"
#include "support/speaker_tones.h"

namespace zv::pc {
namespace {

constexpr double sample = 1.0 / speaker_sample_rate;
constexpr std::uint8_t high = speaker_silence + 48;
constexpr std::uint8_t low = speaker_silence - 48;

class Wav : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return folder_.path() / "SOUND.WAV"; }
    std::vector<std::uint8_t> samples() const {
        return test::wav_samples(file(), speaker_sample_rate)
            .value_or(std::vector<std::uint8_t>{1});
    }
    TempFolder folder_;
};

TEST_F(Wav, TheHeaderIsPcmEightBitsMonoWithTheSizes) {
    {
        WavRecorder recorder(open_output_file(file()).release());
        recorder.play({0, 11025, 4 * sample});
    }
    const std::string header(
        "RIFF\x28\0\0\0WAVEfmt "
        "\x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x44\xAC\0\0\x01\0\x08\0data\x04\0\0\0",
        44);
    const std::string wave = {char(high), char(high), char(low), char(low)};
    EXPECT_EQ(read_host_file(file()), header + wave);
}

TEST_F(Wav, NotesSitOnTheMachinesClockAndANoteCutsTheOneBefore) {
    const struct {
        const char* name;
        std::vector<SpeakerNote> notes;
        std::vector<std::uint8_t> samples;
    } cases[] = {
        {"none", {}, {}},
        {"silence before", {{3 * sample, 11025, 2 * sample}}, {128, 128, 128, high, high}},
        {"cut by the next",
         {{0, 11025, 1}, {6 * sample, 0, 2 * sample}},
         {high, high, low, low, high, high, 128, 128}},
        {"a gap between",
         {{0, 11025, 2 * sample}, {4 * sample, 11025, 3 * sample}},
         {high, high, 128, 128, high, high, low}},
        {"a rest plays silence", {{0, 0, 3 * sample}}, {128, 128, 128}},
        {"cut before it began", {{0, 11025, 0}, {0, 0, 1 * sample}}, {128}},
    };
    for (const auto& c : cases) {
        {
            WavRecorder recorder(open_output_file(file()).release());
            for (const SpeakerNote& note : c.notes) {
                recorder.play(note);
            }
            EXPECT_TRUE(recorder.finish()) << c.name;
            recorder.play({1, 11025, 1});  // after the end: not written
        }
        EXPECT_EQ(samples(), c.samples) << c.name;
    }
}

TEST_F(Wav, ALongToneIsItsFrequencyThroughout) {
    {
        WavRecorder recorder(open_output_file(file()).release());
        recorder.play({0.5, 440, 5});
    }
    const std::vector<test::HeardTone> tones = test::tones_in(samples(), speaker_sample_rate);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].start_seconds, 0.5, sample);
    EXPECT_NEAR(tones[0].hertz, 440, 0.5);
    EXPECT_NEAR(tones[0].seconds, 5, 1.0 / 880);
}

}  // namespace
}  // namespace zv::pc
