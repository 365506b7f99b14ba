#pragma once

#include <span>
#include <string_view>

#include "platform/prefs/PrefsValue.h"

// One saved key: its name (from its holder) and its default, whose type is the key's type.
struct PersistentKey {
    std::string_view name;
    platform::PrefsValue defaultValue;
};

// Every key the game reads or writes in the preferences store, with its type and default when absent.
// The game uses no other key; readers pass these defaults.
class PersistentKeys {
  public:
    PersistentKeys() = delete;

    static std::span<const PersistentKey> All();              // in a fixed order
    static const PersistentKey* Find(std::string_view name);  // null for a key the game does not use
};
