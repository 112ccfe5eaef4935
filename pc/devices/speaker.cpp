#include "pc/devices/speaker.h"

namespace zv::pc {

namespace {
// Loud enough to hear, short of the harshness of a full-scale square wave.
constexpr int amplitude = 48;
}  // namespace

SpeakerNote speaker_note(const SoundEvent& event, double start_seconds, double seconds) {
    const int hertz = event.kind == SoundEvent::Kind::beep ? bell_hertz : event.hertz;
    return {start_seconds, hertz, seconds};
}

void append_square_wave(std::vector<std::uint8_t>& samples, int hertz, std::uint64_t from,
                        std::uint64_t count) {
    if (hertz <= 0 || 2 * hertz > speaker_sample_rate) {
        samples.insert(samples.end(), count, speaker_silence);
        return;
    }
    // The level flips at each half period, counted from the note's start in
    // exact integers, so that no rounding drifts over a long note.
    for (std::uint64_t i = from; i < from + count; ++i) {
        const std::uint64_t half_periods = i * 2 * static_cast<std::uint64_t>(hertz) /
                                           static_cast<std::uint64_t>(speaker_sample_rate);
        samples.push_back(static_cast<std::uint8_t>(
            half_periods % 2 == 0 ? speaker_silence + amplitude : speaker_silence - amplitude));
    }
}

}  // namespace zv::pc
