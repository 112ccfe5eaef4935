/*
 * Turns 8-bit speaker samples into a list of tones and checks such lists against expected ones.
 * Samples are first grouped into runs of equal level, each run being a half period or a silence.
 * Neighbouring runs of nearly equal length then join into one tone, whose pitch follows from the
 * number of runs and their total length.
 */
#include "support/speaker_tones.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/runtime/host_files.h"

namespace zv::test {

namespace {

struct Run {
    int level = 0;  // -1 low, 0 silent, 1 high
    std::size_t start = 0;
    std::size_t length = 0;
};

std::vector<Run> runs_of(const std::vector<std::uint8_t>& samples) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Only the side of the centre counts, not the amplitude: 128 is silence, 129 to 255 are
        // high, 0 to 127 low.
        const int level = samples[i] == 128 ? 0 : samples[i] > 128 ? 1 : -1;
        if (runs.empty() || runs.back().level != level) {
            runs.push_back({level, i, 0});
        }
        ++runs.back().length;
    }
    return runs;
}

// A square wave's half periods are whole samples: one tone's differ by one
// sample at most.
bool same_tone(const Run& before, const Run& run) {
    // The lengths are unsigned, so they are made signed before subtracting; 10 minus 11 would
    // otherwise wrap to a huge value.
    return before.level != 0 && run.level != 0 &&
           std::labs(static_cast<long>(run.length) - static_cast<long>(before.length)) <= 1;
}

// Reads a little-endian number by starting at its last byte: 0x44 0xAC with size 2 gives 0xAC44,
// which is 44100.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

std::vector<HeardTone> tones_in(const std::vector<std::uint8_t>& samples, int sample_rate) {
    std::vector<HeardTone> tones;
    const std::vector<Run> runs = runs_of(samples);
    std::size_t first = 0;
    // Runs one step past the end so that the last group is closed too. With no samples there are
    // no runs, and the body is not entered.
    for (std::size_t i = 1; i <= runs.size(); ++i) {
        if (i < runs.size() && same_tone(runs[i - 1], runs[i])) {
            continue;
        }
        // runs[first, i) are one tone, or silence, or a fragment.
        const std::size_t half_periods = i - first;
        if (runs[first].level != 0 && half_periods >= 4) {
            std::size_t length = 0;
            for (std::size_t r = first; r < i; ++r) {
                length += runs[r].length;
            }
            const double seconds = static_cast<double>(length) / sample_rate;
            // A period is two half periods. At 8000 samples a second, 20 runs of 10 samples last
            // 0.025 seconds, so the pitch is 20 / 0.05 = 400 Hz.
            tones.push_back({static_cast<double>(runs[first].start) / sample_rate,
                             static_cast<double>(half_periods) / (2 * seconds), seconds});
        }
        first = i;
    }
    return tones;
}

void expect_tones(const std::vector<HeardTone>& heard,
                  const std::vector<std::pair<double, double>>& expected) {
    // A failed ASSERT returns from this function, so the loop can index both lists by i.
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const auto [hertz, seconds] = expected[i];
        EXPECT_NEAR(heard[i].hertz, hertz, hertz / 100) << "tone " << i;
        // At 400 Hz this allows 0.00125 + 0.0005 seconds either way.
        EXPECT_NEAR(heard[i].seconds, seconds, 1 / (2 * hertz) + 0.0005) << "tone " << i;
    }
}

std::optional<std::vector<std::uint8_t>> wav_samples(const std::filesystem::path& file,
                                                     int sample_rate) {
    const std::string bytes = pc::read_host_file(file);
    // The size test comes first, so the later reads stay inside the 44 header bytes. The RIFF size
    // leaves out its own first 8 bytes, and the data size the whole header. At one byte a sample,
    // the byte rate equals the sample rate.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 ||
        le(bytes, 4, 4) != bytes.size() - 8 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        le(bytes, 16, 4) != 16 || le(bytes, 20, 2) != 1 || le(bytes, 22, 2) != 1 ||
        le(bytes, 24, 4) != static_cast<std::uint32_t>(sample_rate) ||
        le(bytes, 28, 4) != static_cast<std::uint32_t>(sample_rate) || le(bytes, 32, 2) != 1 ||
        le(bytes, 34, 2) != 8 || bytes.compare(36, 4, "data") != 0 ||
        le(bytes, 40, 4) != bytes.size() - 44) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end());
}

}  // namespace zv::test
