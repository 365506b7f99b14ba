/*
 * Box shape for the collider queries, worked in a frame where the box is centred on the origin and
 * aligned to the axes. One method clamps a point into the box, the other cuts a ray against three
 * pairs of parallel faces. The base class brings world points into this frame and takes the
 * results back.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/data/Registration.h"

namespace platform {

Vec3 BoxCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    // A point already inside comes back unchanged, which Collider relies on as its inside test.
    const Vec3 half = size.Scaled(scale) * 0.5f;
    return {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
            std::clamp(local.z, -half.z, half.z)};
}

bool BoxCollider::RaycastLocal(const Vec3& origin, const Vec3& direction, const float maxDistance,
                               const Vec3& scale, float& distance, Vec3& normal) const {
    const Vec3 size3 = size.Scaled(scale) * 0.5f;
    const float half[3] = {std::fabs(size3.x), std::fabs(size3.y), std::fabs(size3.z)};
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    // near is the latest entry and far the earliest exit over the slabs; the ray misses once near
    // passes far. With half 0.5, origin (0, 0, -3) and direction +Z, the Z slab gives 2.5 and 3.5,
    // so distance is 2.5 and the normal -Z.
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;  // parallel and outside this slab
            continue;
        }
        const float entrySide = d[i] > 0 ? -1.0f : 1.0f;
        const float enter = (entrySide * half[i] - o[i]) / d[i];
        const float leave = (-entrySide * half[i] - o[i]) / d[i];
        if (enter > near) {
            near = enter;
            axis = i;
            side = entrySide;
        }
        far = std::min(far, leave);
        if (near > far) return false;
    }
    // axis stays -1 when direction is zero; near below 0 means the box lies behind or the origin
    // is inside it.
    if (axis < 0 || near < 0 || near > maxDistance) return false;
    distance = near;
    normal = {axis == 0 ? side : 0, axis == 1 ? side : 0, axis == 2 ? side : 0};
    return true;
}

BOARDCUT_REGISTER_COMPONENT(BoxCollider, "BoxCollider") {
    type.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

}  // namespace platform
