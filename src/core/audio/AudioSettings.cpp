#include "core/audio/AudioSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace KilnCore::Audio {

namespace {

std::string_view KeyOf(const platform::AudioChannel channel) {
    return channel == platform::AudioChannel::Music ? AudioSettings::MUSIC_MUTE : AudioSettings::SOUND_MUTE;
}

void ApplyToMixer(const platform::Engine& engine, const platform::AudioChannel channel, const bool muted) {
    if (auto* mixer = engine.Find<platform::AudioMixer>()) mixer->SetMuted(channel, muted);
}

}  // namespace

bool AudioSettings::IsMuted(const platform::Engine& engine, const platform::AudioChannel channel) {
    return engine.Get<platform::Prefs>().GetInt(KeyOf(channel), 0) != 0;
}

void AudioSettings::SetMuted(platform::Engine& engine, const platform::AudioChannel channel, const bool muted) {
    ApplyToMixer(engine, channel, muted);
    engine.Get<platform::Prefs>().SetInt(KeyOf(channel), muted ? 1 : 0);
}

void AudioSettings::Restore(const platform::Engine& engine) {
    for (const auto channel : {platform::AudioChannel::Sound, platform::AudioChannel::Music})
        ApplyToMixer(engine, channel, IsMuted(engine, channel));
}

}  // namespace KilnCore::Audio
