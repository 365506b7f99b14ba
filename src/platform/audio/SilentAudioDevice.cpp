/*
 * Tracks voices as end times on the engine's unscaled clock and drops finished entries whenever a
 * new voice starts.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <limits>

#include "platform/time/Time.h"

namespace platform {

int SilentAudioDevice::Play(const AudioClip& clip, float, const bool loop) {
    std::erase_if(endsAt_, [this](const auto& voice) { return !IsPlaying(voice.first); });
    const int voice = nextVoice_++;
    // A 2 s clip started at 10 s stops counting as playing at 12 s.
    endsAt_[voice] = loop ? std::numeric_limits<double>::infinity() : time_.UnscaledTime() + clip.Seconds();
    return voice;
}

bool SilentAudioDevice::IsPlaying(const int voice) const {
    const auto it = endsAt_.find(voice);
    return it != endsAt_.end() && time_.UnscaledTime() < it->second;
}

}  // namespace platform
