#pragma once

// shared/: small types several game folders share. Includes platform/ only.

#include <cstdint>

#include "platform/data/EnumNames.h"

// A character's colour: Blue is the player's, Red the rival's. It picks the material of trail tiles and
// travels with every capture.
enum class PlayerColor : std::int32_t { Blue = 0, Red = 1 };

BOARDCUT_ENUM_NAMES(PlayerColor, {PlayerColor::Blue, "Blue"}, {PlayerColor::Red, "Red"})
