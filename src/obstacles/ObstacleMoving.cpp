/*
 * Each physics step moves the obstacle along its current direction, and contact with an edge
 * trigger may flip that direction for the steps that follow.
 */
#include "obstacles/ObstacleMoving.h"

#include "platform/data/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

void ObstacleMoving::Start() {
    direction = platform::Vec3::Forward();
}

void ObstacleMoving::FixedUpdate() {
    transform().SetPosition(transform().Position() + direction * time().FixedDeltaTime() * speed);
}

void ObstacleMoving::OnTriggerEnter(const platform::Contact& _other) {
    if (!HearsContactWith(_other.otherTag)) return;
    const platform::Collider* touched = _other.otherCollider.Get();
    if (!touched) return;
    const platform::Vec3 toTrigger = touched->WorldFrame().origin - transform().Position();
    // Positive means the trigger's origin lies ahead. Heading +Z at z = 4.6, a trigger at z = 5
    // gives 0.4 and reverses; a second one there then gives -0.4 and changes nothing.
    if (platform::Dot(toTrigger, direction) > 0.0f) direction = -direction;
}

BOARDCUT_REGISTER_COMPONENT(ObstacleMoving, "ObstacleMoving") {
    type.BoundedField("speed", &ObstacleMoving::speed, 0.0f, ObstacleMoving::kMaxSpeed);
}
