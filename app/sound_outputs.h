#pragma once
// What hears the PC's speaker in a run: the --sound-out WAV file, and on the
// terminal the host's audio unless --mute.

#include <filesystem>
#include <memory>
#include <vector>

#include "app/options.h"
#include "pc/devices/host_audio.h"
#include "pc/devices/wav_recorder.h"
#include "pc/drives/unique_fd.h"

namespace zv::app {

class SoundOutputs {
  public:
    // Throws std::runtime_error when the WAV file cannot be made. One that
    // cannot seek (a pipe, /dev/stdout) is recorded into a temporary file
    // first and gets it whole at the end, so that its header holds the
    // sizes.
    SoundOutputs(const Options& options, bool host_audio);

    std::vector<pc::SpeakerOutput*> speakers() const;
    // Whether a beep rings the terminal bell: not muted, and the host's
    // audio not known to play it.
    bool rings_bell() const;
    // Completes the WAV file; false, with a message on stderr, when it could
    // not be written.
    bool finish();

  private:
    bool mute_;
    std::filesystem::path sound_file_;
    pc::UniqueFd recording_;  // the temporary file, for a sound file that cannot seek
    pc::UniqueFd passed_to_;  // that sound file
    std::unique_ptr<pc::WavRecorder> recorder_;
    std::unique_ptr<pc::HostAudio> host_audio_;
};

}  // namespace zv::app
