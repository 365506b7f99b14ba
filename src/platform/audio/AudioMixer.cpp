/*
 * Ties audio sources to the voices of a device and keeps the bank of clips they name. Play looks
 * up the clip, asks the device for a voice and records the pair twice, in voices_ and in the
 * source's voice_; the two must change together. Refresh walks those pairs to pass on volumes and
 * to let go of voices that have ended or whose source is gone.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

std::unique_ptr<AudioDevice> OpenDevice(const Engine& engine, bool& silent) {
    // Set first so that both silent fallbacks are covered; only a card that opened clears it.
    silent = true;
    if (engine.Config().headless) return std::make_unique<SilentAudioDevice>(engine.time());
    std::string error;
    if (std::unique_ptr<MixerAudioDevice> card = MixerAudioDevice::Open(error)) {
        silent = false;
        return card;
    }
    Log::Warning("[Audio]: no audio device, the game plays on without sound (" + error + ")");
    return std::make_unique<SilentAudioDevice>(engine.time());
}

}  // namespace

AudioMixer::AudioMixer(const Engine& engine) {
    for (const auto& clip : ClipSynth::GameClips()) AddClip(clip);
    device_ = OpenDevice(engine, silent_);
}

// silent_ keeps its initial true here, whatever device is handed in.
AudioMixer::AudioMixer(const Engine&, std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    for (const auto& clip : ClipSynth::GameClips()) AddClip(clip);
}

// A source may outlive the mixer, so its voice number is cleared and no longer refers to a device
// that is gone.
AudioMixer::~AudioMixer() {
    for (auto& [voice, source] : voices_)
        if (AudioSource* s = source.Get()) s->voice_ = -1;
}

const AudioClip* AudioMixer::FindClip(const std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

void AudioMixer::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name;
    clips_[std::move(name)] = std::move(clip);
}

bool AudioMixer::Play(AudioSource& source) {
    // The old voice is given up before the lookup, so a play that then fails still ends the
    // previous sound.
    Stop(source);
    const AudioClip* clip = FindClip(source.clip);
    if (!clip) {  // an empty name is no clip: silence without a word
        if (!source.clip.empty() && unknownClips_.insert(source.clip).second)
            Log::Warning("[Audio]: no audio clip named \"" + source.clip + "\"");
        return false;
    }
    const int voice = device_->Play(*clip, VolumeOf(source), source.loop);
    if (voice < 0) return false;  // every voice busy: this sound is dropped
    // Say voice 3 ended after the last Refresh and the device hands out 3 again: the earlier
    // source still holds it, and its next Stop would cut off the new sound.
    Release(voice);               // a voice that ended unnoticed and was handed out again
    voices_[voice] = Ref<AudioSource>(source);
    source.voice_ = voice;
    return true;
}

// Leaves playing_ alone: AudioSource sets it after calling here, from the result of Play or to
// false in Stop.
void AudioMixer::Stop(AudioSource& source) {
    if (source.voice_ < 0) return;
    device_->Stop(source.voice_);
    voices_.erase(source.voice_);
    source.voice_ = -1;
}

void AudioMixer::Release(const int voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (AudioSource* previous = it->second.Get()) {
        previous->voice_ = -1;
        previous->playing_ = false;
    }
    voices_.erase(it);
}

void AudioMixer::Refresh() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        AudioSource* source = it->second.Get();
        // The source is gone, but its voice may still sound, and a loop would never end by itself.
        if (!source) {
            device_->Stop(it->first);
            it = voices_.erase(it);
        } else if (!device_->IsPlaying(it->first)) {
            source->voice_ = -1;
            source->playing_ = false;
            it = voices_.erase(it);
        } else {
            device_->SetVolume(it->first, VolumeOf(*source));
            ++it;
        }
    }
}

void AudioMixer::SetMuted(const AudioChannel channel, const bool muted) {
    (channel == AudioChannel::Music ? musicMuted_ : soundMuted_) = muted;
    Refresh();  // playing voices follow now, not a frame later
}

bool AudioMixer::IsMuted(const AudioChannel channel) const {
    return channel == AudioChannel::Music ? musicMuted_ : soundMuted_;
}

// The source's own volume is never changed: one at 0.8 plays at 0 while muted and at 0.8 again
// afterwards.
float AudioMixer::VolumeOf(const AudioSource& source) const {
    return IsMuted(source.channel) ? 0.0f : source.volume;
}

}  // namespace platform
