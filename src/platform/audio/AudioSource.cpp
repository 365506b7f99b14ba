/*
 * Passes a component's plays and stops to the engine's mixer, if there is one, and records each
 * play before knowing whether it will sound. Enabling may start a play, and disabling stops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/time/Time.h"

namespace platform {

void AudioSource::Play() {
    // At 64 kept times the oldest makes room, so the 65th play drops the first while playCount_
    // goes on to 65.
    if (playTimes_.size() == kPlayTimesKept) playTimes_.erase(playTimes_.begin());
    playTimes_.push_back(time().GameTimeExact());
    ++playCount_;
    AudioMixer* mixer = engine().Find<AudioMixer>();
    playing_ = mixer ? mixer->Play(*this) : true;
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = engine().Find<AudioMixer>()) mixer->Stop(*this);
    playing_ = false;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

BOARDCUT_REGISTER_COMPONENT(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("channel", &AudioSource::channel)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("loop", &AudioSource::loop)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace platform
