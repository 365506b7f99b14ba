#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// A stored preference: an integer or a float, the type travelling with the value.
using PrefsValue = std::variant<std::int32_t, float>;

// Key → value, searchable by string_view.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

// Changes not yet on disk: a value to write, or nullopt for a key to delete.
using PrefsChanges = std::map<std::string, std::optional<PrefsValue>, std::less<>>;

}  // namespace platform
