#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float SphereCollider::ScaledRadius(const Vec3& scale) const {
    return radius * std::max({scale.x, scale.y, scale.z});
}

Vec3 SphereCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    const float r = ScaledRadius(scale);
    const float distanceSq = local.SqrLength();
    if (distanceSq <= r * r) return local;
    return local * (r / std::sqrt(distanceSq));
}

}  // namespace platform
