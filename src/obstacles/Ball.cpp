/*
 * Rolls a ball each frame toward a far point at its starting height and turns it when it meets an
 * edge or obstacle. Trigger and collision entries both go to Touch, which combines the normals of
 * what the ball overlaps and has Bounce draw a new heading point. Each physics step records where
 * the ball was, a fallback for touches noticed with the centre already inside a collider, and
 * counts time toward the ground check that removes the ball.
 */
#include "obstacles/Ball.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"

using platform::Vec3;

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kMinNormal = 1e-6f;  // an XZ normal shorter than this has no direction
constexpr std::uint32_t kEveryLayer = ~0u;  // edge triggers and obstacles sit on "Ignore Raycast"
}  // namespace

void Ball::Active(const bool _active) {
    active = _active;
    if (_active) return;
    // Turning the ball on again does not bring the constraints back.
    if (platform::Rigidbody* rb = body.Get()) rb->ClearConstraints();
}

Vec3 Ball::Heading() const {
    // The target lies 3 × 20 = 60 units from the world origin, not from the ball, so the direction
    // also depends on where the ball is.
    const Vec3 to = randomPoint * kHeadingReach - transform().Position();
    return Vec3{to.x, 0.0f, to.z}.Normalized();
}

void Ball::Start() {
    hieght = transform().Position().y;
    stepPosition_ = lastStepPosition_ = transform().Position();
    randomPoint = GetRandomPosition(360.0f, kHeadingRadius, 0.0f);
}

void Ball::Update() {
    if (!active) return;
    // At speed 5 a frame of 0.2 seconds would move 1 unit and is cut to 0.5. The Y of the result
    // is dropped in favour of hieght.
    const Vec3 moved = platform::MoveTowards(transform().Position(), randomPoint * kHeadingReach,
                                             std::min(speed * time().DeltaTime(), kMaxFrameTravel));
    transform().SetPosition({moved.x, hieght, moved.z});
}

void Ball::FixedUpdate() {
    // Shifted before the new position is read, so this stays one step behind; NormalFrom needs the
    // place before the touch.
    lastStepPosition_ = stepPosition_;
    stepPosition_ = transform().Position();
    counter += time().FixedDeltaTime();
    // The delay must be passed, not just reached: with 0.5 and steps of 0.125 the fifth step
    // checks. The check ignores active, so a ball left to physics still vanishes.
    if (counter <= checkLoseDelay) return;
    counter = 0.0f;
    if (!HasGround()) Vanish();
}

namespace {
bool TurnsTheBall(const std::string& tag) { return tag == "edge" || tag == "obstacle"; }

Vec3 AwayFrom(const platform::Collider& collider, const Vec3& position) {
    const Vec3 away = -(collider.ClosestPoint(position) - position);
    return Vec3{away.x, 0.0f, away.z}.Normalized();
}
}  // namespace

void Ball::OnTriggerEnter(const platform::Contact& _other) { Touch(_other); }

void Ball::OnCollisionEnter(const platform::Contact& _collision) { Touch(_collision); }

void Ball::Touch(const platform::Contact& _other) {
    if (!TurnsTheBall(_other.otherTag)) return;
    if (const platform::Collider* touched = _other.otherCollider.Get()) Bounce(TouchNormal(*touched));
}

Vec3 Ball::TouchNormal(const platform::Collider& touched) const {
    const Vec3 position = transform().Position();
    // Added here and skipped in the loop, so it counts once whether or not the overlap query
    // returns it.
    Vec3 sum = NormalFrom(touched);
    platform::PhysicsWorld& physics = engine().Get<platform::PhysicsWorld>();
    for (const platform::Collider* other : physics.OverlapSphere(position, TouchReach(), kEveryLayer)) {
        const platform::SceneObject& object = other->gameObject();
        // The ball's own colliders lie within reach too, and its "obstacle" tag would let them
        // through the tag test.
        if (other == &touched || &object == &gameObject() || !TurnsTheBall(object.Tag())) continue;
        sum += NormalFrom(*other);
    }
    // In a corner with normals (1, 0, 0) and (0, 0, 1) the sum points to 45°, so Bounce draws
    // between 0° and 90°, away from both edges.
    return sum.Normalized();
}

Vec3 Ball::NormalFrom(const platform::Collider& collider) const {
    const Vec3 away = AwayFrom(collider, transform().Position());
    // A frame's move can carry the centre into a collider before a step sees the touch; inside it has no
    // closest-point normal, but where the step before saw the ball it had.
    return away.Length() < kMinNormal ? AwayFrom(collider, lastStepPosition_) : away;
}

float Ball::TouchReach() const {
    float reach = 0.0f;
    for (const platform::SphereCollider* sphere : gameObject().GetComponents<platform::SphereCollider>())
        reach = std::max(reach, sphere->ScaledRadius(transform().LossyScale()));
    return reach;
}

Vec3 Ball::GetRandomPosition(const float angle, const float radius, const float directionAngle) {
    const float heading =
        engine().random().Range(directionAngle - angle / 2.0f, directionAngle + angle / 2.0f) / kDegrees;
    return {radius * std::cos(heading), 0.0f, radius * std::sin(heading)};
}

void Ball::Bounce(const Vec3& _normal) {
    Vec3 normal{_normal.x, 0.0f, _normal.z};
    // Still no normal (a collider that grew onto the ball, two opposite touches that cancel out): turn
    // back the way it came instead of heading anywhere.
    if (normal.Length() < kMinNormal) normal = -Heading();
    normal = normal.Normalized();
    const float a = std::atan2(normal.z, normal.x) * kDegrees;
    // Drawn around the opposite of the normal, then negated back onto its side: a normal along +X
    // gives a = 0, a draw from 135° to 225° and a heading from -45° to 45°.
    randomPoint = -GetRandomPosition(90.0f, kHeadingRadius, 180.0f + a);
    randomPoint.y = transform().Position().y;
}

bool Ball::HasGround() const {
    platform::PhysicsWorld& physics = engine().Get<platform::PhysicsWorld>();
    const std::uint32_t mask = engine().settings().GetMask({"Block"});
    const Vec3 position = transform().Position();
    for (int i = 0; i < kGroundRays; ++i) {
        // The 0.125 is an eighth of a turn and belongs to kGroundRays = 8; change both together or
        // the ring gets a gap or repeated rays.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> * 0.125f;
        // Rays start 1 unit out and 2 above the centre, so they reach 8 below it. One hit is
        // enough: a ball partly over the rim stays.
        const Vec3 origin = position + Vec3{std::cos(angle), 2.0f, std::sin(angle)};
        if (physics.Raycast(origin, Vec3::Down(), nullptr, kGroundRayLength, mask)) return true;
    }
    return false;
}

void Ball::Vanish() {
    const Vec3 position = transform().Position();
    // Switched off before the effect is looked at, so a ball without one still vanishes.
    gameObject().SetActive(false);
    if (effet)
        engine().Instantiate(*effet, position, platform::Quat::Identity());
    else
        platform::Log::Warning("\"" + gameObject().Name() + "\" has no vanishing effect");
}

BOARDCUT_REGISTER_COMPONENT(Ball, "Ball") {
    type.Field("effet", &Ball::effet)
        .Field("body", &Ball::body)
        .BoundedField("speed", &Ball::speed, 0.0f, Ball::kMaxSpeed)
        .BoundedField("checkLoseDelay", &Ball::checkLoseDelay, 0.0f, Ball::kMaxCheckLoseDelay)
        .Field("active", &Ball::active)
        .Method("Active", &Ball::Active);
}
