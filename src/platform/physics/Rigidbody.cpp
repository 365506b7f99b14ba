/*
 * Hands a 3D body's calls to the engine's PhysicsWorld, identified by the component itself. Awake
 * attaches it and OnDestroy detaches it. The setters store the new value in the component's field
 * first and then tell the world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PhysicsWorld& Rigidbody::World() const {
    return engine().Get<PhysicsWorld>();
}

void Rigidbody::SetConstraints(const std::uint32_t frozen) {
    constraints = frozen;
    World().ApplyConstraints(*this);
}

Vec3 Rigidbody::Velocity() const {
    return World().Velocity(*this);
}
void Rigidbody::SetVelocity(const Vec3& v) {
    World().SetVelocity(*this, v);
}

// AttachRigidbody receives only the component, so the flag has to be stored before the call. Awake
// makes the same call, so here it runs for a component that is already attached.
void Rigidbody::SetKinematic(const bool kinematic) {
    isKinematic = kinematic;
    World().AttachRigidbody(*this);
}

void Rigidbody::Awake() {
    gameObject().SetMoveListener(true);
    World().AttachRigidbody(*this);
}

void Rigidbody::OnDestroy() {
    World().DetachRigidbody(*this);
}

BOARDCUT_REGISTER_COMPONENT(Rigidbody, "Rigidbody") {
    type.Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)  // a mask of Rigidbody::Constraints bits
        .Method("ClearConstraints", &Rigidbody::ClearConstraints)
        .Method("SetKinematic", &Rigidbody::SetKinematic);
}

}  // namespace platform
