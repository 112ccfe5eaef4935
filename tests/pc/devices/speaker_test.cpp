/*
 * Checks the speaker's sound as 8-bit samples: append_square_wave adds a stretch of a tone to a
 * buffer, and tones_in measures the pitch and length heard in it. speaker_note turns a program's
 * sound event into a note with a start and a length.
 */
#include "pc/devices/speaker.h"

#include <gtest/gtest.h>

#include "support/speaker_tones.h"

namespace zv::pc {
namespace {

TEST(Speaker, ASquareWaveHasItsFrequencyAndLength) {
    for (int hertz : {19, 400, 904, 1600, 5000, 11025, 22050}) {
        std::vector<std::uint8_t> samples;
        append_square_wave(samples, hertz, 0, speaker_sample_rate / 2);
        ASSERT_EQ(samples.size(), std::size_t(speaker_sample_rate / 2));
        EXPECT_EQ(samples[0], speaker_silence + 48) << hertz;
        const std::vector<test::HeardTone> tones = test::tones_in(samples, speaker_sample_rate);
        ASSERT_EQ(tones.size(), 1u) << hertz;
        EXPECT_NEAR(tones[0].hertz, hertz, hertz * 0.02 + 1) << hertz;
        // The measured length may be off by half a wave, which at 19 hertz is about 26
        // milliseconds.
        EXPECT_NEAR(tones[0].seconds, 0.5, 0.5 / hertz + 1e-9) << hertz;
    }
}

TEST(Speaker, AFrequencyTheSamplesCannotCarryIsSilence) {
    // 22050 hertz still sounds in the test above; one more is silence of full length, so timing
    // holds.
    for (int hertz : {0, -5, 22051, 1193182}) {
        std::vector<std::uint8_t> samples;
        append_square_wave(samples, hertz, 0, 1000);
        EXPECT_EQ(samples, std::vector<std::uint8_t>(1000, speaker_silence)) << hertz;
    }
}

TEST(Speaker, AWaveGoesOnWhereItsFirstPartEnded) {
    std::vector<std::uint8_t> whole, parts;
    append_square_wave(whole, 1200, 0, 5000);
    append_square_wave(parts, 1200, 0, 1234);
    // The third argument is the position within the tone; starting again at 0 would break the
    // wave.
    append_square_wave(parts, 1200, 1234, 5000 - 1234);
    EXPECT_EQ(parts, whole);
}

TEST(Speaker, ABeepIsTheBellAndAToneItsOwnFrequency) {
    EXPECT_EQ(bell_hertz, 904);
    const SpeakerNote beep = speaker_note({SoundEvent::Kind::beep, 0, 0}, 2.5, 0.1);
    EXPECT_EQ(beep.hertz, bell_hertz);
    EXPECT_EQ(beep.start_seconds, 2.5);
    EXPECT_EQ(beep.seconds, 0.1);
    EXPECT_EQ(speaker_note({SoundEvent::Kind::tone, 1600, 1}, 1, 1 / 18.2).hertz, 1600);
}

}  // namespace
}  // namespace zv::pc
