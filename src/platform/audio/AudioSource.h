#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioMixer;

// Plays one clip at a volume on the engine's AudioMixer: it reads as playing from Play until Stop or
// until the clip has played through (noticed at the mixer's moment of the frame; a looping source plays
// it over and over, seamlessly, until stopped); a volume change
// reaches a playing clip in the same frame. A muted channel (AudioMixer::SetMuted) keeps the source
// playing, and reading as playing, at volume 0. An unknown clip does not play. Without a mixer (a bare
// engine) a play is only recorded and the source reads as playing until Stop. Disabling stops it.
class AudioSource : public Component {
public:
    std::string clip;     // clip name
    float volume = 1.0f;  // 0..1
    AudioChannel channel = AudioChannel::Sound;  // a muted channel plays its sources at volume 0
    bool playOnEnable = false;  // plays each time it is enabled: a screen's sound as the screen comes on
    bool loop = false;          // starts the clip again at its end, until stopped (the music)

    void Play();  // from the start; a play while playing restarts
    void Stop();
    bool isPlaying() const { return playing_; }
    // Game time of the latest plays, oldest first: the last kPlayTimesKept, so that a source that plays
    // all run long (the framework's, which survive loads) holds the same.
    const std::vector<double>& PlayTimes() const { return playTimes_; }
    int PlayCount() const { return playCount_; }  // every Play
    static constexpr std::size_t kPlayTimesKept = 64;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;

    bool playing_ = false;
    int voice_ = -1;  // the mixer's voice while it has one
    std::vector<double> playTimes_;
    int playCount_ = 0;
};

}  // namespace platform
