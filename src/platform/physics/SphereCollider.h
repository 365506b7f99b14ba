#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the world scale

protected:
    void AddToWorld(PhysicsWorld& world) override;
};

}  // namespace platform
