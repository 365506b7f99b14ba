#pragma once

#include <vector>

#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {

// A ribbon drawn through the recent positions of its object. A new point is added, in the late-update
// moment, whenever the object has moved at least minVertexDistance from the newest point; a point vanishes
// once it is older than the point lifetime, read each frame so that a tween on it shortens the ribbon
// away. Headless it keeps the point list all the same.
class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position;
        double bornAt = 0.0;  // game time, seconds
    };

    float lifetime = 5.0f;           // point lifetime, seconds
    float minVertexDistance = 0.1f;  // world units between two points
    float width = 0.5f;
    Rgba color;
    bool emitting = true;

    float Lifetime() const { return lifetime; }
    void SetLifetime(float seconds) { lifetime = seconds; }  // 0 or less: every point goes at the next frame
    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }  // oldest first
    int PositionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void DropExpired(double now);

    std::vector<Point> points_;
};

}  // namespace platform
