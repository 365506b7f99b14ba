#pragma once

#include "platform/math/Vec3.h"

namespace platform {

class Collider;
class Transform;

// The nearest hit of a ray.
struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // of the collider's object
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

}  // namespace platform
