#pragma once

#include <memory>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace platform {
class Rigidbody;
}

// An obstacle rolling across the board in a straight line at constant speed and height. It turns away
// at random (within ±45° of the touched collider's normal) on touching an "edge" trigger or another
// "obstacle", and vanishes with an effect once none of its eight ground rays finds a block. It harms
// through its tag: the player's character falls when it collides with something tagged "obstacle".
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

    static constexpr float kMaxSpeed = 20.0f;           // a frame at the capped delta stays under 7 units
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
    void OnTriggerEnter(const platform::Contact& _other) override;

private:
    // A point `radius` from the origin (Y = 0) at a heading uniform in directionAngle ± angle / 2.
    platform::Vec3 GetRandomPosition(float angle, float radius, float directionAngle);
    void Bounce(const platform::Vec3& _normal);  // a new heading away from the touched collider
    bool HasGround() const;                      // some ray of the ring finds a block
    void Vanish();
};
