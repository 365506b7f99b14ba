#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

// Plays one clip at a volume. Headless there is no sound card: a play is recorded (with the game time
// it happened at) and the source reads as playing until Stop, since no clip length is known.
class AudioSource : public Component {
public:
    std::string clip;     // clip name
    float volume = 1.0f;  // 0..1

    void Play();                                   // from the start; a play while playing restarts
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::vector<double>& PlayTimes() const { return playTimes_; }  // game time of every Play
    int PlayCount() const { return static_cast<int>(playTimes_.size()); }

private:
    bool playing_ = false;
    std::vector<double> playTimes_;
};

}  // namespace platform
