#pragma once

#include <cstdint>

#include "platform/serial/Archive.h"

// The player's record, kept in the player data file.
class PlayerData {
  public:
    std::int32_t selectedItemIndex = 0;

    void Serialize(platform::Archive& archive) { archive(selectedItemIndex); }
};
