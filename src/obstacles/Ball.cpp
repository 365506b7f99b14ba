#include "obstacles/Ball.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/data/FieldLimit.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using platform::Vec3;

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kMinNormal = 1e-6f;  // an XZ normal shorter than this has no direction
}  // namespace

void Ball::Active(const bool _active) {
    active = _active;
    if (_active) return;
    if (platform::Rigidbody* rb = body.Get()) rb->ClearConstraints();
}

Vec3 Ball::Heading() const {
    const Vec3 to = randomPoint * kHeadingReach - transform().Position();
    return Vec3{to.x, 0.0f, to.z}.Normalized();
}

void Ball::Start() {
    speed = platform::ClampField(*this, "speed", speed, 0.0f, kMaxSpeed);
    checkLoseDelay = platform::ClampField(*this, "checkLoseDelay", checkLoseDelay, 0.0f, kMaxCheckLoseDelay);
    hieght = transform().Position().y;
    randomPoint = GetRandomPosition(360.0f, kHeadingRadius, 0.0f);
}

void Ball::Update() {
    if (!active) return;
    const Vec3 moved = platform::MoveTowards(transform().Position(), randomPoint * kHeadingReach,
                                             speed * time().DeltaTime());
    transform().SetPosition({moved.x, hieght, moved.z});
}

void Ball::FixedUpdate() {
    counter += time().FixedDeltaTime();
    if (counter <= checkLoseDelay) return;
    counter = 0.0f;
    if (!HasGround()) Vanish();
}

void Ball::OnTriggerEnter(const platform::Contact& _other) {
    if (_other.otherTag != "edge" && _other.otherTag != "obstacle") return;
    const platform::Collider* touched = _other.otherCollider.Get();
    if (!touched) return;
    const Vec3 position = transform().Position();
    Bounce(-(touched->ClosestPoint(position) - position));
}

Vec3 Ball::GetRandomPosition(const float angle, const float radius, const float directionAngle) {
    const float heading =
        engine().random().Range(directionAngle - angle / 2.0f, directionAngle + angle / 2.0f) / kDegrees;
    return {radius * std::cos(heading), 0.0f, radius * std::sin(heading)};
}

void Ball::Bounce(const Vec3& _normal) {
    Vec3 normal{_normal.x, 0.0f, _normal.z};
    // A centre already inside the touched collider (a long frame, a collider that grew onto the ball)
    // has no closest-point normal: turn back the way it came instead of heading anywhere.
    if (normal.Length() < kMinNormal) normal = -Heading();
    normal = normal.Normalized();
    const float a = std::atan2(normal.z, normal.x) * kDegrees;
    randomPoint = -GetRandomPosition(90.0f, kHeadingRadius, 180.0f + a);
    randomPoint.y = transform().Position().y;
}

bool Ball::HasGround() const {
    platform::PhysicsWorld& physics = engine().Get<platform::PhysicsWorld>();
    const std::uint32_t mask = engine().settings().GetMask({"Block"});
    const Vec3 position = transform().Position();
    for (int i = 0; i < kGroundRays; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> * 0.125f;
        const Vec3 origin = position + Vec3{std::cos(angle), 2.0f, std::sin(angle)};
        if (physics.Raycast(origin, Vec3::Down(), nullptr, kGroundRayLength, mask)) return true;
    }
    return false;
}

void Ball::Vanish() {
    const Vec3 position = transform().Position();
    gameObject().SetActive(false);
    if (effet)
        engine().Instantiate(*effet, position, platform::Quat::Identity());
    else
        platform::Log::Warning("\"" + gameObject().Name() + "\" has no vanishing effect");
}

BOARDCUT_REGISTER_COMPONENT(Ball, "Ball") {
    type.Field("effet", &Ball::effet)
        .Field("body", &Ball::body)
        .Field("speed", &Ball::speed)
        .Field("checkLoseDelay", &Ball::checkLoseDelay)
        .Field("active", &Ball::active)
        .Method("Active", &Ball::Active);
}
