#pragma once

#include "platform/data/EnumNames.h"

namespace platform {

// Which of the mixer's two mutes a source answers to: the game's sound effects or its music.
enum class AudioChannel { Sound, Music };

BOARDCUT_ENUM_NAMES(AudioChannel, {AudioChannel::Sound, "Sound"}, {AudioChannel::Music, "Music"})

}  // namespace platform
