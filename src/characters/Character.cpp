/*
 * Runs the periodic ground check that can kill a character, and switches its movement and area
 * tracker on and off together. FixedUpdate gathers physics time, has CheckLose cast a ring of rays
 * and hands the answer to the virtual GroundChecked, so a subclass can change what missing ground
 * means without touching the timing. The same ring, through HasFootingAt, also answers whether a
 * step would keep its ground.
 */
#include "characters/Character.h"

#include <cmath>
#include <numbers>

#include "capture/EreaManager.h"
#include "characters/PlayerMovment.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Vibration.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

using platform::Vec3;

void Character::Active(const bool _active) {
    active = _active;
    if (PlayerMovment* m = movement.Get()) m->Active(_active);
    if (EreaManager* e = ereaManager.Get()) e->Active(_active);
}

void Character::Dance() {
    if (PlayerMovment* m = movement.Get()) m->Dance();
}

void Character::Lose() {
    VibrateForDeath();
    if (deadEffect)
        engine().Instantiate(*deadEffect, transform().Position() + Vec3{0, 1, 0}, platform::Quat::Identity());
    else
        platform::Log::Warning("\"" + gameObject().Name() + "\" has no death effect");
    gameObject().SetActive(false);
}

void Character::VibrateForDeath() const {
    if (auto* vibration = engine().Find<platform::Vibration>()) vibration->Vibrate(kDeathVibrationMs);
}

int Character::BlocksCount() const {
    const EreaManager* e = ereaManager.Get();
    return e ? e->BlocksCount() : 0;
}

void Character::FixedUpdate() {
    counter += time().FixedDeltaTime();
    if (counter <= checkLoseDelay) return;
    counter = 0.0f;
    GroundChecked(CheckLose());
}

void Character::GroundChecked(const bool _standing) {
    if (!_standing) Lose();
}

bool Character::CheckLose() const { return HasGroundAt(transform().Position()); }

Character::GroundRing Character::RingAround(const Vec3& _position) {
    GroundRing ring;
    for (int i = 0; i < kGroundRays; ++i) {
        // Neighbouring rays stand 36 degrees apart: i = 0 points along +X and i = 5 along -X.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kGroundRays;
        ring[static_cast<std::size_t>(i)] = _position + Vec3{std::cos(angle), 2.0f, std::sin(angle)};
    }
    return ring;
}

bool Character::HasGroundAt(const Vec3& _position) const {
    platform::PhysicsWorld& physics = engine().Get<platform::PhysicsWorld>();
    const std::uint32_t mask = GroundMask();
    for (const Vec3& origin : RingAround(_position))
        if (physics.Raycast(origin, Vec3::Down(), nullptr, kGroundRayLength, mask)) return true;
    return false;
}

std::uint32_t Character::GroundMask() const {
    if (!groundMask) groundMask = engine().settings().GetMask({"Block"});
    return *groundMask;
}

bool Character::HasFootingAt(const Vec3& _from, const Vec3& _point) const {
    // With no ground at _from every step passes, so a character that lost its ground can still
    // walk back onto some.
    return HasGroundAt(_point) || !HasGroundAt(_from);
}
