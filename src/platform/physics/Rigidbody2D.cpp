/*
 * Keeps a 2D body's velocity readable and settable whether or not the world has a record for it,
 * and ties that record's life and enabled state to the component's.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PhysicsWorld& Rigidbody2D::World() const {
    return engine().Get<PhysicsWorld>();
}

Vec2 Rigidbody2D::Velocity() const {
    return body ? World().Velocity2D(*this) : velocity;
}

// The field is written in both cases, but once a body exists Velocity answers from the world and
// ignores it.
void Rigidbody2D::SetVelocity(const Vec2& v) {
    velocity = v;
    if (body) World().SetVelocity2D(*this, v);
}

void Rigidbody2D::Awake() {
    gameObject().SetMoveListener(true);
    World().AddBody2D(*this);
}

void Rigidbody2D::OnEnable() {
    World().SetBody2DEnabled(*this, true);
}
void Rigidbody2D::OnDisable() {
    World().SetBody2DEnabled(*this, false);
}
void Rigidbody2D::OnDestroy() {
    World().RemoveBody2D(*this);
}

BOARDCUT_REGISTER_COMPONENT(Rigidbody2D, "Rigidbody2D") {
    type.Field("gravityScale", &Rigidbody2D::gravityScale).Field("velocity", &Rigidbody2D::velocity);
}

}  // namespace platform
