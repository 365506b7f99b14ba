#include "platform/tween/LoopType.h"

#include <array>

namespace platform {

namespace {
constexpr std::array<EnumName<LoopType>, 3> kNames{{
    {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}}};
}  // namespace

std::string_view LoopTypeName(const LoopType type) {
    for (const auto& entry : kNames)
        if (entry.value == type) return entry.name;
    return "Restart";
}

std::optional<LoopType> LoopTypeFromName(const std::string_view name) {
    for (const auto& entry : kNames)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

std::span<const EnumName<LoopType>> BoardcutEnumNames(LoopType) { return kNames; }

}  // namespace platform
