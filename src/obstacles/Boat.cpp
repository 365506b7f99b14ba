#include "obstacles/Boat.h"

#include <cmath>

#include "capture/GridManager.h"
#include "obstacles/BoatsManager.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "tween/PositionAnimation.h"
#include "tween/RotationTween.h"

using platform::Vec3;

namespace {
constexpr float kDegrees = 57.29578f;

void CheckFinish() {
    if (BoatsManager* manager = BoatsManager::Instance.Get()) manager->CheckFinish();
}
}  // namespace

std::vector<Vec3> Boat::GetPointsInAgle(const float angle, const int _pointsCount, const float radius,
                                         const float directionAngle) {
    std::vector<Vec3> points;
    if (_pointsCount < 0) return points;
    points.reserve(static_cast<std::size_t>(_pointsCount) + 1);
    const float step = _pointsCount > 0 ? angle / static_cast<float>(_pointsCount) : 0.0f;
    for (int i = 0; i <= _pointsCount; ++i) {
        const float degrees = directionAngle - angle / 2.0f + step * static_cast<float>(i);
        points.push_back({radius * std::cos(degrees / kDegrees), 0.0f, radius * std::sin(degrees / kDegrees)});
    }
    return points;
}

void Boat::Start() { restingAt_ = transform().Position(); }

void Boat::Update() {
    if (canMove) transform().SetPosition(transform().Position() + moveDirection * movmentSpeed * time().DeltaTime());
}

void Boat::OnCollisionEnter(const platform::Contact& _collision) {
    if (_collision.otherTag != "water" || canMove) return;
    Afloat();
    SetSail();
}

void Boat::Afloat() {
    if (const GridManager* grid = GridManager::Instance.Get()) {
        // The blocks it stood on: its hull covers less than a block each way from its grid point. Where
        // it stood, not where it lands: a boat may slide a long way over the board before it drops.
        const Vec3 at = restingAt_;
        constexpr float r = 0.4f;
        const Vec3 footprint[]{at, at + Vec3{r, 0, r}, at + Vec3{-r, 0, r}, at + Vec3{r, 0, -r},
                               at + Vec3{-r, 0, -r}};
        freedBy_ = grid->LastTakerUnder(footprint);
    }
    if (PositionAnimation* wave = waveAnimation.Get()) wave->SetEnabled(true);
    isOnWater_ = true;
    if (Tween::RotationTween* spinning = fan.Get()) spinning->SetEnabled(true);
    if (platform::ParticleEffect* effect = fanEffect.Get()) effect->Play();
}

void Boat::SetSail() {
    if (canMove) return;  // sailing is final: a second call neither turns it nor wins the level again
    platform::PhysicsWorld& physics = engine().Get<platform::PhysicsWorld>();
    const Vec3 position = transform().Position();
    for (const Vec3& p : GetPointsInAgle(360.0f, kSearchSteps, kSearchRadius, 0.0f)) {
        if (physics.Raycast(position + p, p)) continue;
        canMove = true;
        moveDirection = p;
        break;
    }
    if (canMove) TurnTowardWater();
    CheckFinish();
}

void Boat::TurnTowardWater() {
    // From here the boat is moved by its sailing alone: as a dynamic body it would stick on the board's
    // blocks within the first 3 units, which the search does not look at.
    if (platform::Rigidbody* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
    const float heading = std::atan2(moveDirection.x, moveDirection.z) * kDegrees;
    platform::TweenRotation(transform(), {0.0f, heading, 0.0f}, kTurnDuration, platform::RotateMode::Shortest);
}

BOARDCUT_REGISTER_COMPONENT(Boat, "Boat") {
    type.Field("fan", &Boat::fan)
        .Field("fanEffect", &Boat::fanEffect)
        .Field("waveAnimation", &Boat::waveAnimation)
        .BoundedField("movmentSpeed", &Boat::movmentSpeed, 0.0f, Boat::kMaxMovmentSpeed)
        .Field("radius", &Boat::radius)
        .Method("SetSail", &Boat::SetSail);
}
