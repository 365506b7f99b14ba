#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vec3.h"

class EdgeManager_2;

namespace platform {
class Engine;
class Prefab;
}  // namespace platform

namespace support {

// How the corner markers and segments of an outline are made.
struct OutlineStyle {
    std::shared_ptr<const platform::Prefab> segment;  // null: a bare segment object
    std::optional<float> markerHeight;                // the markers' world Y; unset: each corner's own
    float pointsHight = 0.0f;                         // the outline's plane
};

// An outline built the way a level scene builds one: a corner marker per corner, in ring order, and an
// EdgeManager_2 listing them. Shared by the tests, the benchmarks and the fuzzers.
class CornerOutline {
  public:
    // Builds inside one Construct (nested in the caller's if there is one), so the manager wakes once
    // the markers and whatever else the caller builds with them exist.
    static EdgeManager_2& Build(platform::Engine& engine, const std::vector<platform::Vec3>& corners,
                                const OutlineStyle& style = {});
    static std::shared_ptr<const platform::Prefab> BareSegment();  // an empty object per segment
    static std::shared_ptr<const platform::Prefab> EdgeSegment(int edgeLayer);  // on the layer, 0.2 × 0.5 × 1
};

}  // namespace support
