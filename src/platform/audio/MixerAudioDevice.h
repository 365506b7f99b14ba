#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace platform {

// The sound card through SDL2_mixer: 44.1 kHz stereo 16-bit, a fixed number of mixing channels, one
// per voice. Clips are converted to the device's format at their first play and kept.
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the default device; null, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int Play(const AudioClip& clip, float volume, bool loop) override;  // the mixing channel
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    static constexpr int kChannels = 16;

private:
    MixerAudioDevice() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);

    struct Converted {
        std::vector<unsigned char> bytes;  // interleaved stereo S16, owned here: the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Converted> chunks_;
};

}  // namespace platform
