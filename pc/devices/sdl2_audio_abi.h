#pragma once
// The few declarations of SDL2's audio that HostAudio calls, as the library's
// stable 2.x ABI has them. The library itself is loaded at run time
// (libSDL2-2.0.so.0), so that building needs none of its development files
// and a program that never sounds never loads it.

#include <cstdint>

namespace zv::pc::sdl2 {

constexpr const char* library = "libSDL2-2.0.so.0";
constexpr std::uint32_t init_audio = 0x00000010;  // SDL_INIT_AUDIO
constexpr std::uint16_t audio_u8 = 0x0008;        // AUDIO_U8

using AudioDeviceId = std::uint32_t;

struct AudioSpec {  // SDL_AudioSpec
    int freq;
    std::uint16_t format;
    std::uint8_t channels;
    std::uint8_t silence;
    std::uint16_t samples;
    std::uint16_t padding;
    std::uint32_t size;
    void (*callback)(void* userdata, std::uint8_t* stream, int len);
    void* userdata;
};

// The functions, by the names HostAudio looks them up with.
using SetHint = int (*)(const char* name, const char* value);
using InitSubSystem = int (*)(std::uint32_t flags);
using Quit = void (*)();
using OpenAudioDevice = AudioDeviceId (*)(const char* device, int iscapture,
                                          const AudioSpec* desired, AudioSpec* obtained,
                                          int allowed_changes);
using PauseAudioDevice = void (*)(AudioDeviceId device, int pause_on);
using QueueAudio = int (*)(AudioDeviceId device, const void* data, std::uint32_t len);
using GetQueuedAudioSize = std::uint32_t (*)(AudioDeviceId device);
using CloseAudioDevice = void (*)(AudioDeviceId device);

}  // namespace zv::pc::sdl2
