/*
 * Answers ray and closest-point queries for a sphere centred on the local origin, both using the
 * radius that ScaledRadius derives from the scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Registration.h"

namespace platform {

float SphereCollider::ScaledRadius(const Vec3& scale) const {
    return radius * std::max({scale.x, scale.y, scale.z});
}

// Comparing squares spares inside points the root, and past that test the distance is above zero,
// so the division holds.
Vec3 SphereCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    const float r = ScaledRadius(scale);
    const float distanceSq = local.SqrLength();
    if (distanceSq <= r * r) return local;
    return local * (r / std::sqrt(distanceSq));
}

// Solves for the nearer crossing and needs a unit direction. With origin (-2,0,0), direction
// (1,0,0) and r 0.5, b is -2, disc 0.25 and t 1.5. A ray starting inside gives a negative t and no
// hit.
bool SphereCollider::RaycastLocal(const Vec3& origin, const Vec3& direction, const float maxDistance,
                                  const Vec3& scale, float& distance, Vec3& normal) const {
    const float r = ScaledRadius(scale);
    const float b = Dot(origin, direction);
    const float disc = b * b - (origin.SqrLength() - r * r);
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (origin + direction * t).Normalized();
    return true;
}

BOARDCUT_REGISTER_COMPONENT(SphereCollider, "SphereCollider") {
    type.Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

}  // namespace platform
