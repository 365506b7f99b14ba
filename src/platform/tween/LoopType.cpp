/*
 * Converts loop types to names and back through one shared table, so both directions use the same
 * spelling.
 */
#include "platform/tween/LoopType.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<LoopType, std::string_view>, 3> kNames{{
    {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}}};
}  // namespace

std::string_view LoopTypeName(const LoopType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    // Reached only by a value outside the table, such as a cast integer.
    return "Restart";
}

std::optional<LoopType> LoopTypeFromName(const std::string_view name) {
    for (const auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace platform
