#include "pc/devices/wav_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

namespace zv::pc {

namespace {

constexpr std::uint32_t header_bytes = 44;
// The RIFF sizes are 32 bits: a longer recording stops there.
constexpr std::uint64_t most_samples = std::numeric_limits<std::uint32_t>::max() - header_bytes;
constexpr std::uint64_t chunk_samples = 1 << 16;

std::uint64_t sample_at(double seconds) {
    return seconds <= 0 ? 0
                        : static_cast<std::uint64_t>(std::llround(seconds * speaker_sample_rate));
}

void put_le(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

std::string header(std::uint32_t samples) {
    std::string bytes = "RIFF";
    put_le(bytes, header_bytes - 8 + samples, 4);
    bytes += "WAVEfmt ";
    put_le(bytes, 16, 4);                   // the format chunk's size
    put_le(bytes, 1, 2);                    // PCM
    put_le(bytes, 1, 2);                    // one channel
    put_le(bytes, speaker_sample_rate, 4);  // samples a second
    put_le(bytes, speaker_sample_rate, 4);  // bytes a second
    put_le(bytes, 1, 2);                    // bytes a sample
    put_le(bytes, 8, 2);                    // bits a sample
    bytes += "data";
    put_le(bytes, samples, 4);
    return bytes;
}

}  // namespace

WavRecorder::WavRecorder(int file) : file_(file) {
    const std::string start = header(0);
    write_bytes(start.data(), start.size());
}

WavRecorder::~WavRecorder() {
    finish();
}

void WavRecorder::play(const SpeakerNote& note) {
    if (finished_) {
        return;
    }
    write_held_note_until(sample_at(note.start_seconds));
    held_ = note;
}

bool WavRecorder::finish() {
    if (!finished_) {
        finished_ = true;
        write_held_note_until(std::numeric_limits<std::uint64_t>::max());
        const std::string sizes = header(static_cast<std::uint32_t>(written_));
        if (pwrite(file_, sizes.data(), sizes.size(), 0) != static_cast<ssize_t>(sizes.size())) {
            failed_ = true;
        }
        if (close(file_) != 0) {
            failed_ = true;
        }
    }
    return !failed_;
}

void WavRecorder::write_held_note_until(std::uint64_t end) {
    if (!held_) {
        return;
    }
    const std::uint64_t start = std::min(sample_at(held_->start_seconds), most_samples);
    end = std::min({end, sample_at(held_->start_seconds + held_->seconds), most_samples});
    // In chunks: hours of silence or of one long tone never sit in memory.
    std::vector<std::uint8_t> chunk;
    while (written_ < end) {
        chunk.clear();
        const std::uint64_t count = std::min<std::uint64_t>(end - written_, chunk_samples);
        if (written_ < start) {
            chunk.assign(std::min(count, start - written_), speaker_silence);
        } else {
            append_square_wave(chunk, held_->hertz, written_ - start, count);
        }
        write_bytes(chunk.data(), chunk.size());
        written_ += chunk.size();
    }
    held_.reset();
}

void WavRecorder::write_bytes(const void* bytes, std::size_t count) {
    const auto* at = static_cast<const char*>(bytes);
    while (count > 0 && !failed_) {
        const ssize_t written = write(file_, at, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            break;
        }
        at += written;
        count -= static_cast<std::size_t>(written);
    }
}

}  // namespace zv::pc
