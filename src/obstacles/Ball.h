#pragma once

#include <memory>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace platform {
class Collider;
class Rigidbody;
}

// An obstacle rolling across the board in a straight line at constant speed and height. It turns away
// at random (within ±45° of the touched collider's normal) on touching an "edge" trigger or another
// "obstacle", and vanishes with an effect once none of its eight ground rays finds a block. It harms
// through its tag: the player's character falls when it collides with something tagged "obstacle".
//
// Its one solid sphere meets the edge triggers as trigger entries and solid obstacles (movers, other
// balls) as collision entries; both turn it alike. (A second, trigger sphere would double every touch
// of a trigger: one entry per pair of colliders.)
//
// The normal it turns from sums the normals of every "edge" or "obstacle" collider it touches at that
// moment, not only the new one: in a corner, where two edge triggers meet, a turn away from one alone
// could head into the other, which the ball already overlaps and so never enters again, and the ball
// would roll off the board.
//
// Headings are degrees in the XZ plane from +X toward +Z: a heading θ is (cos θ, 0, sin θ).
class Ball : public platform::Component {
public:
    // Scene-set.
    std::shared_ptr<const platform::Prefab> effet;  // spawned where the ball vanishes
    platform::Ref<platform::Rigidbody> body;        // its constraints come with the scene
    float speed = 0.0f;                             // world units per second
    float checkLoseDelay = 0.5f;                    // seconds between two ground checks

    // Code state.
    float counter = 0.0f;      // physics time toward the next ground check
    bool active = true;        // rolling
    platform::Vec3 randomPoint;  // heading point; the ball rolls toward 20 × randomPoint
    float hieght = 0.0f;       // the start world Y, kept for the ball's whole life

    static constexpr float kMaxSpeed = 20.0f;
    // The ball is moved by its transform once a frame, and contacts are found at the physics steps that
    // follow: a frame's move longer than the ball's reach could skip past the player or through an edge
    // trigger. So one frame moves it at most this far; below 10 frames a second at speed 5 (or slower
    // frame rates at lower speeds) the ball slows down instead of jumping.
    static constexpr float kMaxFrameTravel = 0.5f;
    static constexpr float kMaxCheckLoseDelay = 60.0f;  // a ball that never checks would never vanish
    static constexpr int kGroundRays = 8;
    static constexpr float kGroundRayLength = 10.0f;
    static constexpr float kHeadingRadius = 3.0f;
    static constexpr float kHeadingReach = 20.0f;  // × randomPoint: 60 units out along the heading

    void Active(bool _active);  // false also frees every constraint of the body: left to physics
    platform::Vec3 Heading() const;  // unit XZ direction from the ball toward its heading point

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(const platform::Contact& _other) override;    // an "edge" trigger, a trigger obstacle
    void OnCollisionEnter(const platform::Contact& _collision) override;  // a solid obstacle: mover, ball

private:
    // A point `radius` from the origin (Y = 0) at a heading uniform in directionAngle ± angle / 2.
    platform::Vec3 GetRandomPosition(float angle, float radius, float directionAngle);
    void Bounce(const platform::Vec3& _normal);  // a new heading away from the touched collider
    void Touch(const platform::Contact& _other);  // turns away from an "edge" or "obstacle"
    platform::Vec3 TouchNormal(const platform::Collider& touched) const;  // XZ, unit or zero
    platform::Vec3 NormalFrom(const platform::Collider& collider) const;  // XZ, unit or zero
    float TouchReach() const;                    // the ball's largest sphere, scaled
    bool HasGround() const;                      // some ray of the ring finds a block
    void Vanish();

    platform::Vec3 stepPosition_;      // where the latest physics step saw the ball
    platform::Vec3 lastStepPosition_;  // and the one before
};
