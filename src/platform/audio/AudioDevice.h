#pragma once

#include "platform/audio/AudioClip.h"

namespace platform {

// Where voices sound: the sound card through SDL2_mixer, or a silent device that keeps the same state
// without one (headless runs, machines without audio). A voice is one clip playing once, or over and
// over until stopped.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A voice id; -1 when no voice is free. A loop plays until it is stopped.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;  // 0..1
    virtual void Stop(int voice) = 0;                     // an ended voice is ignored
    virtual bool IsPlaying(int voice) const = 0;          // false once its clip has played through
};

}  // namespace platform
