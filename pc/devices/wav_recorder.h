#pragma once
// Writes what the speaker plays into a WAV file (PCM, 8 bits, one channel,
// speaker_sample_rate), on the machine's clock: silence until each note's
// start, the note until its end or the next note's start. The file is
// complete after finish() (and the destructor finishes it).

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/devices/speaker.h"

namespace zv::pc {

class WavRecorder : public SpeakerOutput {
  public:
    // Records into file, a descriptor of a file open for writing at its
    // start, which it takes over: the header's sizes are written into it
    // at the end.
    explicit WavRecorder(int file);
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
    void write_bytes(const void* bytes, std::size_t count);

    int file_;
    bool failed_ = false;        // a write did not go through
    std::uint64_t written_ = 0;  // samples in the file
    std::optional<SpeakerNote> held_;
    bool finished_ = false;
};

}  // namespace zv::pc
