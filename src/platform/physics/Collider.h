#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

// Base of the 3D colliders. The component's enabled flag is the collider's: a disabled collider stays in
// the world with an empty filter (no rebuild), and is seen by no query and no contact.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // local offset of the shape

    Vec3 ClosestPoint(const Vec3& point) const;  // on or in the shape, world space; the point itself if inside

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Body;              // the physics world's record of this collider
    Body* body = nullptr;     // owned by the PhysicsWorld

protected:
    virtual void AddToWorld(PhysicsWorld& world) = 0;
};

}  // namespace platform
