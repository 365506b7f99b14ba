#include "platform/physics/BoxCollider.h"

#include <algorithm>

namespace platform {

Vec3 BoxCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    const Vec3 half = size.Scaled(scale) * 0.5f;
    return {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
            std::clamp(local.z, -half.z, half.z)};
}

}  // namespace platform
