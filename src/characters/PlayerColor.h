#pragma once

#include <cstdint>

// A character's colour: Blue is the player's, Red the rival's. It picks the material of trail tiles and
// travels with every capture.
enum class PlayerColor : std::int32_t { Blue = 0, Red = 1 };
