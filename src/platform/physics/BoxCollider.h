#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();  // local size, scaled by the object's world scale

protected:
    void AddToWorld(PhysicsWorld& world) override;
};

}  // namespace platform
