#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float AxisOf(const Vec3& v, const int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

int CapsuleCollider::Axis() const { return std::clamp(direction, 0, 2); }

float CapsuleCollider::ScaledRadius(const Vec3& scale) const {
    const int axis = Axis();
    return radius * std::max(AxisOf(scale, (axis + 1) % 3), AxisOf(scale, (axis + 2) % 3));
}

float CapsuleCollider::ScaledHalfSegment(const Vec3& scale) const {
    return std::max(0.0f, height * AxisOf(scale, Axis()) * 0.5f - ScaledRadius(scale));
}

Vec3 CapsuleCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    const int axis = Axis();
    const float half = ScaledHalfSegment(scale);
    const float along = std::clamp(AxisOf(local, axis), -half, half);
    const Vec3 onSegment = axis == 0 ? Vec3{along, 0, 0} : axis == 1 ? Vec3{0, along, 0} : Vec3{0, 0, along};
    const Vec3 offset = local - onSegment;
    const float r = ScaledRadius(scale);
    const float distanceSq = offset.SqrLength();
    if (distanceSq <= r * r) return local;
    return onSegment + offset * (r / std::sqrt(distanceSq));
}

}  // namespace platform
