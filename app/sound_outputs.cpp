#include "app/sound_outputs.h"

#include <iostream>

namespace zv::app {

SoundOutputs::SoundOutputs(const Options& options, bool host_audio) : mute_(options.mute) {
    if (options.sound_out) {
        sound_file_ = *options.sound_out;
        recorder_ = std::make_unique<pc::WavRecorder>(*options.sound_out);
    }
    if (host_audio && !mute_) {
        host_audio_ = std::make_unique<pc::HostAudio>();
    }
}

std::vector<pc::SpeakerOutput*> SoundOutputs::speakers() const {
    std::vector<pc::SpeakerOutput*> speakers;
    for (pc::SpeakerOutput* speaker : {static_cast<pc::SpeakerOutput*>(recorder_.get()),
                                       static_cast<pc::SpeakerOutput*>(host_audio_.get())}) {
        if (speaker != nullptr) {
            speakers.push_back(speaker);
        }
    }
    return speakers;
}

bool SoundOutputs::rings_bell() const {
    return !mute_ && (!host_audio_ || host_audio_->state() != pc::HostAudio::State::playing);
}

bool SoundOutputs::finish() {
    if (recorder_ && !recorder_->finish()) {
        std::cerr << "zorpc: cannot write the sound file " << sound_file_.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace zv::app
