#include "platform/audio/AudioSource.h"

#include "platform/time/Time.h"
#include "platform/data/Registration.h"

namespace platform {

void AudioSource::Play() {
    playing_ = true;
    playTimes_.push_back(time().GameTimeExact());
}

void AudioSource::Stop() { playing_ = false; }

BOARDCUT_REGISTER_COMPONENT(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace platform
