#include "app/sound_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "pc/runtime/host_files.h"

namespace zv::app {

SoundOutputs::SoundOutputs(const Options& options, bool host_audio) : mute_(options.mute) {
    if (options.sound_out) {
        sound_file_ = *options.sound_out;
        pc::UniqueFd file = pc::open_output_file(sound_file_);
        struct stat status {};
        if (fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)) {
            recorder_ = std::make_unique<pc::WavRecorder>(file.release());
        } else {
            recording_ = pc::unnamed_temporary_file();
            passed_to_ = std::move(file);
            recorder_ = std::make_unique<pc::WavRecorder>(dup(recording_.get()));
        }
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
    if (!recorder_) {
        return true;
    }
    bool written = recorder_->finish();
    if (passed_to_.valid()) {
        written = written && pc::copy_whole_file(recording_.get(), passed_to_.get());
        written = close(passed_to_.release()) == 0 && written;
    }
    if (!written) {
        std::cerr << "zorpc: cannot write the sound file " << sound_file_.string() << "\n";
    }
    return written;
}

}  // namespace zv::app
