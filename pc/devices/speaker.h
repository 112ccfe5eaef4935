#pragma once
// The PC speaker as its outputs hear it: one square wave at a time, each
// note starting at a moment of the machine's clock. A tone is its frequency
// for its ticks; a beep is the BIOS bell's (timer divisor 1320).

#include <cstdint>
#include <vector>

#include "pc/devices/sound_event.h"

namespace zv::pc {

struct SpeakerNote {
    double start_seconds = 0;  // on the machine's clock
    int hertz = 0;             // 0: the speaker is silent
    double seconds = 0;
};

// What hears the speaker: a WAV file, the host's audio.
class SpeakerOutput {
  public:
    virtual ~SpeakerOutput() = default;
    // Notes come in the order of their starts; a note cuts the one before.
    virtual void play(const SpeakerNote& note) = 0;
};

// Samples of both outputs: unsigned 8 bits, one channel, centred on 128.
constexpr int speaker_sample_rate = 44100;
constexpr std::uint8_t speaker_silence = 128;
constexpr int bell_hertz = (1193182 + 1320 / 2) / 1320;  // 904

// The note a beep or tone plays from start for seconds of machine time.
SpeakerNote speaker_note(const SoundEvent& event, double start_seconds, double seconds);
// Appends samples from to from + count of a square wave at hertz that starts
// high at sample 0; silence for a frequency the samples cannot carry (none,
// or above half their rate).
void append_square_wave(std::vector<std::uint8_t>& samples, int hertz, std::uint64_t from,
                        std::uint64_t count);

}  // namespace zv::pc
