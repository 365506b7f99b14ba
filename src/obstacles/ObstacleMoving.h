#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

// Slides an obstacle back and forth along the world Z axis, one stretch per physics step, and reverses
// on touching an "edge" trigger. Moving in the physics step keeps each stretch as short as the step,
// whatever the frame delta, so the edge triggers always see it arrive.
//
// It reverses only for a trigger ahead of it: where two edge triggers overlap (a corner) both are
// entered in one step, and two plain reversals would cancel out and send it off the board; a trigger
// it starts inside or meets while already heading away is left behind the same way.
class ObstacleMoving : public platform::Component {
public:
    float speed = 0.0f;       // world units per second, scene-set
    platform::Vec3 direction;  // (0, 0, 1) from start, whatever the object's rotation

    static constexpr float kMaxSpeed = 20.0f;  // 0.4 units a step: well inside an edge trigger's depth

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(const platform::Contact& _other) override;
    bool HearsContactWith(const std::string& otherTag) const override { return otherTag == "edge"; }
};
