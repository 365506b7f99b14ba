#pragma once

#include "platform/math/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// Keeps the camera at its start offset from a target (the player's character), catching up after every
// frame by at most `smothnes` world units: a fixed step per frame, not scaled by the frame time, so a
// slow frame does not make it jump. Zoom() narrows the main camera's field of view down to 41 degrees.
class CameraFollow : public platform::Component {
public:
    platform::Ref<platform::SceneObject> target;  // scene-set: the object followed
    float smothnes = 0.1f;                       // scene-set: largest step per frame, world units
    platform::Vec3 offest;                       // camera minus target position at start
    platform::Vec3 newPos;                       // this frame's goal

    static constexpr float kMaxSmothnes = 1000.0f;
    static constexpr float kFocusFieldOfView = 41.0f;  // the zoom stops at or below this
    static constexpr float kFocusStep = 1.0f;          // degrees a step
    static constexpr float kFocusWait = 0.01f;         // game seconds between steps: one step a frame at most

    void Zoom();  // starts IFocus

    void Start() override;
    void LateUpdate() override;

private:
    platform::Routine IFocus();
};
