#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

// A 2D body in the XY plane of its object's position, moved by its velocity each physics step; the object
// keeps its Z and rotation. It needs no collider; an inactive object's body stands still.
class Rigidbody2D : public Component {
  public:
    float gravityScale = 0.0f;  // of the world's gravity (0, -9.81)

    Vec2 Velocity() const;
    void SetVelocity(const Vec2& v);  // also before awake or while inactive

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Body;           // the physics world's record of this body
    Body* body = nullptr;  // owned by the PhysicsWorld; null before Awake and after OnDestroy
    Vec2 velocity;         // the velocity while no body exists; set it through SetVelocity

  private:
    PhysicsWorld& World() const;
};

}  // namespace platform
