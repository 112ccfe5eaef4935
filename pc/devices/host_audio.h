#pragma once
// The speaker through the host's audio (SDL2, loaded when the first note
// comes). Everything that may take time or print happens on a thread of its
// own: loading the library, opening the device (with standard error shut
// away, where the terminal is: a sound system without a card talks there),
// making and queueing the samples. The machine's thread only hands notes
// over. The device closes after a second without sound and opens again at
// the next note. Without the library or a device the speaker is silent;
// nothing fails.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "pc/devices/speaker.h"

namespace zv::pc {

class HostAudio : public SpeakerOutput {
  public:
    enum class State { not_started, starting, playing, unavailable };

    HostAudio() = default;
    // Lets what is queued play out, then closes.
    ~HostAudio() override;
    HostAudio(const HostAudio&) = delete;
    HostAudio& operator=(const HostAudio&) = delete;

    void play(const SpeakerNote& note) override;
    State state() const { return state_; }

    // The most sound queued ahead; notes beyond it are dropped, so that a
    // machine on a virtual clock cannot pile up minutes of tones.
    static constexpr double queue_seconds = 2.0;

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<SpeakerNote> notes_;
    bool stopping_ = false;
    std::atomic<State> state_{State::not_started};
    std::thread worker_;
};

}  // namespace zv::pc
