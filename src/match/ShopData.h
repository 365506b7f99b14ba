#pragma once

#include <cstdint>
#include <vector>

#include "platform/serial/Archive.h"

// What the player has bought in the shop.
class ShopData {
  public:
    std::vector<std::int32_t> purchasedItemsIndexes;  // empty with a new record

    void Serialize(platform::Archive& archive) { archive(purchasedItemsIndexes); }
};
