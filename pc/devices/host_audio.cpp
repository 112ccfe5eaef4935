#include "pc/devices/host_audio.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "pc/devices/sdl2_audio_abi.h"

namespace zv::pc {

namespace {

// The device's own buffer, in samples: its latency, about 12 ms.
constexpr std::uint16_t device_samples = 512;
constexpr double device_buffer_seconds = static_cast<double>(device_samples) / speaker_sample_rate;
// An open device wakes its thread at every buffer, even in silence: it closes
// after this long without a note, so that an idle machine costs nothing.
constexpr double idle_seconds = 1.0;

using Seconds = std::chrono::duration<double>;

template <class Function>
bool look_up(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// SDL2's audio, loaded, and its device.
class Sdl {
  public:
    // False when the library or its audio is missing.
    bool load() {
        void* library = dlopen(sdl2::library, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr || !look_up(library, "SDL_SetHint", set_hint_) ||
            !look_up(library, "SDL_InitSubSystem", init_sub_system_) ||
            !look_up(library, "SDL_Quit", quit_) ||
            !look_up(library, "SDL_OpenAudioDevice", open_audio_device_) ||
            !look_up(library, "SDL_PauseAudioDevice", pause_audio_device_) ||
            !look_up(library, "SDL_QueueAudio", queue_audio_) ||
            !look_up(library, "SDL_GetQueuedAudioSize", get_queued_audio_size_) ||
            !look_up(library, "SDL_CloseAudioDevice", close_audio_device_)) {
            return false;
        }
        // The machine's signals stay the program's own.
        set_hint_("SDL_NO_SIGNAL_HANDLERS", "1");
        if (init_sub_system_(sdl2::init_audio) != 0) {
            quit_();
            return false;
        }
        return true;
    }
    // False when there is no device.
    bool open_device() {
        sdl2::AudioSpec wanted{};
        wanted.freq = speaker_sample_rate;
        wanted.format = sdl2::audio_u8;
        wanted.channels = 1;
        wanted.samples = device_samples;
        sdl2::AudioSpec got{};
        device_ = open_audio_device_(nullptr, 0, &wanted, &got, 0);
        if (device_ != 0) {
            pause_audio_device_(device_, 0);
        }
        return device_ != 0;
    }
    bool device_open() const { return device_ != 0; }
    // Lets what is queued play out (a device that lags gets a second more),
    // then what the device holds, and closes it.
    void close_device() {
        const auto deadline =
            std::chrono::steady_clock::now() + Seconds(queued_seconds() + idle_seconds);
        for (double left = queued_seconds();
             left > 0 && std::chrono::steady_clock::now() < deadline; left = queued_seconds()) {
            std::this_thread::sleep_for(Seconds(left));
        }
        std::this_thread::sleep_for(Seconds(2 * device_buffer_seconds));
        close_audio_device_(device_);
        device_ = 0;
    }
    void quit() const { quit_(); }

    double queued_seconds() const {
        return static_cast<double>(get_queued_audio_size_(device_)) / speaker_sample_rate;
    }
    void queue(const std::vector<std::uint8_t>& samples) const {
        queue_audio_(device_, samples.data(), static_cast<std::uint32_t>(samples.size()));
    }

  private:
    sdl2::SetHint set_hint_ = nullptr;
    sdl2::InitSubSystem init_sub_system_ = nullptr;
    sdl2::Quit quit_ = nullptr;
    sdl2::OpenAudioDevice open_audio_device_ = nullptr;
    sdl2::PauseAudioDevice pause_audio_device_ = nullptr;
    sdl2::QueueAudio queue_audio_ = nullptr;
    sdl2::GetQueuedAudioSize get_queued_audio_size_ = nullptr;
    sdl2::CloseAudioDevice close_audio_device_ = nullptr;
    sdl2::AudioDeviceId device_ = 0;
};

// Runs step with standard error on /dev/null: a sound system without a card
// reports it there, and there is the user's terminal. The machine's thread
// writes there only when a run ends, not meanwhile.
bool quietly(const std::function<bool()>& step) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool shut = saved >= 0 && null >= 0 && dup2(null, STDERR_FILENO) >= 0;
    const bool done = shut && step();
    if (shut) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    for (int descriptor : {saved, null}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    return done;
}

// The signals the program handles stay away from the audio threads (SDL's
// own start from ours and inherit this); a fault still ends the program.
sigset_t handled_signals() {
    sigset_t signals;
    sigfillset(&signals);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
        sigdelset(&signals, fault);
    }
    return signals;
}

}  // namespace

HostAudio::~HostAudio() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HostAudio::play(const SpeakerNote& note) {
    if (state_ == State::unavailable) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        notes_.push_back(note);
        if (!worker_.joinable()) {
            state_ = State::starting;
            const sigset_t blocked = handled_signals();
            sigset_t before;
            pthread_sigmask(SIG_BLOCK, &blocked, &before);
            worker_ = std::thread([this] { run(); });
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
        }
    }
    wake_.notify_one();
}

void HostAudio::run() {
    Sdl sdl;
    if (!quietly([&sdl] { return sdl.load(); })) {
        state_ = State::unavailable;
        return;
    }
    std::vector<std::uint8_t> samples;
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return stopping_ || !notes_.empty(); };
    while (!stopping_) {
        if (!sdl.device_open()) {
            wake_.wait(lock, ready);
        } else if (!wake_.wait_for(lock, Seconds(sdl.queued_seconds() + idle_seconds), ready)) {
            lock.unlock();
            sdl.close_device();
            lock.lock();
            continue;
        }
        while (!notes_.empty()) {
            const SpeakerNote note = notes_.front();
            notes_.pop_front();
            lock.unlock();
            if (!sdl.device_open() && !quietly([&sdl] { return sdl.open_device(); })) {
                state_ = State::unavailable;
                sdl.quit();
                return;
            }
            state_ = State::playing;
            const double seconds = std::min(note.seconds, queue_seconds - sdl.queued_seconds());
            if (seconds > 0) {
                samples.clear();
                append_square_wave(samples, note.hertz, 0,
                                   static_cast<std::uint64_t>(seconds * speaker_sample_rate));
                sdl.queue(samples);
            }
            lock.lock();
        }
    }
    lock.unlock();
    if (sdl.device_open()) {
        sdl.close_device();
    }
    sdl.quit();
}

}  // namespace zv::pc
