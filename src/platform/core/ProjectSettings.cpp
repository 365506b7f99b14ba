/*
 * Turns layer names into indices and bit masks, and answers from the collision matrix whether two
 * layers meet.
 */
#include "platform/core/ProjectSettings.h"

namespace platform {

int ProjectSettings::NameToLayer(const std::string& name) const {
    // Layers without a name hold empty strings, which an empty name would otherwise match.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::uint32_t ProjectSettings::GetMask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    // With the default layers, "Default" (0) and "Water" (4) give 1 | 16 = 17.
    for (const auto& name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool ProjectSettings::LayersCollide(const int a, const int b) const {
    // Keeps both the row index and the shift within 0..31.
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (collisionMatrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

}  // namespace platform
