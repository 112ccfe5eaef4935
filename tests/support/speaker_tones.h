#pragma once
// What a recording of the speaker holds, measured as an ear would: the
// tones in it, each with its frequency (by zero crossings) and its length.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace zv::test {

struct HeardTone {
    double start_seconds = 0;
    double hertz = 0;
    double seconds = 0;
};

// The tones of 8-bit samples centred on 128: a tone ends at silence or where
// the half periods change length (by more than a sample). Fragments of under four half periods are
// no tones.
std::vector<HeardTone> tones_in(const std::vector<std::uint8_t>& samples, int sample_rate);

// Checks the tones heard against (hertz, seconds): one for each, the
// frequency within 1 %, the length within half a period (counted in whole
// half periods, the last, cut short, may be missed).
void expect_tones(const std::vector<HeardTone>& heard,
                  const std::vector<std::pair<double, double>>& expected);

// The samples of an 8-bit mono PCM WAV file at sample_rate; nothing for a
// file that is none (a header check).
std::optional<std::vector<std::uint8_t>> wav_samples(const std::filesystem::path& file,
                                                     int sample_rate);

}  // namespace zv::test
