#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Service.h"
#include "platform/scene/Ref.h"

namespace platform {

class AudioSource;
class Engine;

// The engine's audio service: the clip bank (synthesised at start-up) and the device the sources play
// on. In a window that is the sound card; headless, or when the card cannot be opened (one warning),
// a silent device that keeps the same playing state. Every frame, after the routines and tweens, it
// hands the sources' volumes to their voices and notes the voices that have played through.
class AudioMixer : public Service {
public:
    explicit AudioMixer(const Engine& engine);
    AudioMixer(const Engine& engine, std::unique_ptr<AudioDevice> device);  // a given device (tests)
    ~AudioMixer() override;

    const AudioClip* FindClip(std::string_view name) const;  // null when the bank has no such clip
    void AddClip(std::shared_ptr<const AudioClip> clip);     // replaces a clip of the same name
    bool Silent() const { return silent_; }                  // no sound card behind it

    bool Play(AudioSource& source);  // from the start; false for no clip, with one warning per unknown name
    void Stop(AudioSource& source);
    int PlayingCount() const { return static_cast<int>(voices_.size()); }

    // Muting a channel silences its sources at once, playing ones included, and those that start while
    // it is muted; they keep their state (playing, volume), so unmuting brings them back. Not saved here:
    // the game keeps the player's choice.
    void SetMuted(AudioChannel channel, bool muted);
    bool IsMuted(AudioChannel channel) const;
    float VolumeOf(const AudioSource& source) const;  // what its voice plays at: 0 on a muted channel

    void AfterDelayedCalls(float) override { Refresh(); }
    void Refresh();  // volumes to voices; sources whose voice ended stop playing

private:
    void Release(int voice);

    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>
        clips_;                                        // declared before the device:
    std::unique_ptr<AudioDevice> device_;              // it frees its copies first
    std::map<int, Ref<AudioSource>> voices_;           // voice → the source playing it
    std::set<std::string, std::less<>> unknownClips_;  // warned once each
    bool silent_ = true;
    bool soundMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace platform
