#pragma once

#include <string_view>

#include "platform/audio/AudioChannel.h"

namespace platform {
class Engine;
}

namespace KilnCore::Audio {

// The player's sound choices: the audio mixer's two mutes (the sound effects' one mutes the vibrations
// too), kept in the preferences store so that a run starts with the last choice. The settings menu
// changes them; Restore applies what was saved.
class AudioSettings {
public:
    AudioSettings() = delete;

    // Saved keys (int: 1 muted, 0 or absent not).
    static constexpr std::string_view SOUND_MUTE = "soundMute";
    static constexpr std::string_view MUSIC_MUTE = "musicMute";

    static bool IsMuted(const platform::Engine& engine, platform::AudioChannel channel);  // as saved
    static void SetMuted(platform::Engine& engine, platform::AudioChannel channel, bool muted);  // mixer and store
    static void Restore(const platform::Engine& engine);  // the saved choices to the mixer
};

}  // namespace KilnCore::Audio
