#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shared/PlayerColor.h"

class PositionAnimation;
namespace Tween {
class RotationTween;
}
namespace platform {
class ParticleEffect;
}

// A boat stuck on the board. Once the ground under it is captured it drops onto the water (tag
// "water"), starts its wave and fan animations and looks for open water: the first of nine directions,
// each tested by a ray from 3 units out, that meets nothing. Found, it turns there over a second and
// sails off for good; hemmed in, it waits for the boats' manager to retry it after the next capture.
// It remembers whose capture set it afloat: the boats win the level only for the one who freed them.
// A sailing boat's body turns kinematic: it keeps its height on the water and passes the board's
// remaining blocks instead of sticking on them.
//
// Angles are degrees in the XZ plane from +X toward +Z: angle θ is (cos θ, 0, sin θ).
class Boat : public platform::Component {
public:
    // Scene-set.
    platform::Ref<Tween::RotationTween> fan;            // switched on once afloat
    platform::Ref<platform::ParticleEffect> fanEffect;  // played once afloat
    platform::Ref<PositionAnimation> waveAnimation;     // bobbing, switched on once afloat
    float movmentSpeed = 1.0f;                          // × the length-3 sailing vector, per second
    float radius = 3.0f;                                // kept for the scenes; the search uses kSearchRadius

    // Code state.
    bool canMove = false;          // found open water and sails
    platform::Vec3 moveDirection;  // the sailing vector, length 3 once set

    static constexpr float kMaxMovmentSpeed = 20.0f;
    static constexpr int kSearchSteps = 8;  // nine ray directions: −180° to 180° in steps of 45°
    static constexpr float kSearchRadius = 3.0f;
    static constexpr float kTurnDuration = 1.0f;

    bool ISReleased() const { return canMove; }
    bool IsOnWater() const { return isOnWater_; }
    // The colour of the capture that took the last block under the place where the boat rested, once
    // afloat; none when no noted capture did (or not afloat yet).
    std::optional<PlayerColor> FreedBy() const { return freedBy_; }

    void SetSail();  // looks for open water and sails if found, then the manager checks for the win;
                     // nothing once sailing

    void Start() override;  // notes where it rests on the board
    void Update() override;
    void OnCollisionEnter(const platform::Contact& _collision) override;

    // `_pointsCount` + 1 points `radius` from the origin (Y = 0) from directionAngle − angle / 2 on,
    // `angle` / `_pointsCount` apart; none for a negative count, the first alone for 0.
    static std::vector<platform::Vec3> GetPointsInAgle(float angle, int _pointsCount, float radius,
                                                       float directionAngle);

private:
    void Afloat();
    void TurnTowardWater();

    bool isOnWater_ = false;
    platform::Vec3 restingAt_;  // where it stood on the board before it was freed
    std::optional<PlayerColor> freedBy_;
};
