/*
 * Reads and writes the mute choice of each audio channel in the preferences and passes it on to
 * the mixer and the vibrations.
 */
#include "core/audio/AudioSettings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Vibration.h"
#include "platform/prefs/Prefs.h"

namespace KilnCore::Audio {

namespace {

std::string_view KeyOf(const platform::AudioChannel channel) {
    return channel == platform::AudioChannel::Music ? AudioSettings::MUSIC_MUTE : AudioSettings::SOUND_MUTE;
}

// The sound effects' toggle is the vibrations' too: a player who silenced the game wants no buzz either.
void Apply(const platform::Engine& engine, const platform::AudioChannel channel, const bool muted) {
    // The mixer and the vibrations are each optional: where one is not found its step is skipped,
    // and SetMuted still saves the choice.
    if (auto* mixer = engine.Find<platform::AudioMixer>()) mixer->SetMuted(channel, muted);
    if (channel != platform::AudioChannel::Sound) return;
    if (auto* vibration = engine.Find<platform::Vibration>()) vibration->SetMuted(muted);
}

}  // namespace

bool AudioSettings::IsMuted(const platform::Engine& engine, const platform::AudioChannel channel) {
    // A key that was never saved reads as 0, so a first run starts unmuted.
    return engine.Get<platform::Prefs>().GetInt(KeyOf(channel), 0) != 0;
}

void AudioSettings::SetMuted(platform::Engine& engine, const platform::AudioChannel channel, const bool muted) {
    Apply(engine, channel, muted);
    engine.Get<platform::Prefs>().SetInt(KeyOf(channel), muted ? 1 : 0);
}

void AudioSettings::Restore(const platform::Engine& engine) {
    // Goes through Apply, not SetMuted, so restoring writes nothing back to the preferences.
    for (const auto channel : {platform::AudioChannel::Sound, platform::AudioChannel::Music})
        Apply(engine, channel, IsMuted(engine, channel));
}

}  // namespace KilnCore::Audio
