#pragma once
// Writes what the speaker plays into a WAV file (PCM, 8 bits, one channel,
// speaker_sample_rate), on the machine's clock: silence until each note's
// start, the note until its end or the next note's start. The file is
// complete after finish() (and the destructor finishes it).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "pc/devices/speaker.h"

namespace zv::pc {

class WavRecorder : public SpeakerOutput {
  public:
    // Throws std::runtime_error when the file cannot be made.
    explicit WavRecorder(const std::filesystem::path& file);
    ~WavRecorder() override;
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    void play(const SpeakerNote& note) override;
    // Writes the last note and the header's sizes; false when the file could
    // not be written.
    bool finish();

  private:
    // Writes the held note up to sample end (at most its own end), after
    // silence up to its start.
    void write_held_note_until(std::uint64_t end);
    void write_samples(const std::vector<std::uint8_t>& samples);

    std::ofstream out_;
    std::uint64_t written_ = 0;  // samples in the file
    std::optional<SpeakerNote> held_;
    bool finished_ = false;
};

}  // namespace zv::pc
