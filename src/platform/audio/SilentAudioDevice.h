#pragma once

#include <map>

#include "platform/audio/AudioDevice.h"

namespace platform {

class Time;

// Plays nothing and keeps time: a voice lasts its clip's length in the engine's unscaled time (virtual
// with a fixed delta), so sources start and end playing as they would with a sound card; a loop lasts
// until it is stopped.
class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(const Time& time) : time_(time) {}

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int, float) override {}
    void Stop(int voice) override { endsAt_.erase(voice); }
    bool IsPlaying(int voice) const override;

private:
    const Time& time_;
    std::map<int, double> endsAt_;  // voice → unscaled time its clip ends
    int nextVoice_ = 0;
};

}  // namespace platform
