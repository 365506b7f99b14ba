#pragma once

#include <cstdint>

#include "platform/data/EnumNames.h"

namespace KilnCore::Audio {

// The sounds the audio controller plays, by name in scene files and in its log.
enum class AudioType : std::int32_t {
    None = 0,
    CoinsSound = 1,
    crashSound = 2,
    levelUpSound = 3,
    cornerSound = 4,
    parkSound = 5,
};

BOARDCUT_ENUM_NAMES(AudioType, {AudioType::None, "None"}, {AudioType::CoinsSound, "CoinsSound"},
                    {AudioType::crashSound, "crashSound"}, {AudioType::levelUpSound, "levelUpSound"},
                    {AudioType::cornerSound, "cornerSound"}, {AudioType::parkSound, "parkSound"})

}  // namespace KilnCore::Audio
