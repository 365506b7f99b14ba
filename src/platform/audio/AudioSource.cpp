#include "platform/audio/AudioSource.h"

#include "platform/time/Time.h"

namespace platform {

void AudioSource::Play() {
    playing_ = true;
    playTimes_.push_back(time().GameTimeExact());
}

void AudioSource::Stop() { playing_ = false; }

}  // namespace platform
