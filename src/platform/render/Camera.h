#pragma once

#include "platform/math/Rgba.h"
#include "platform/render/CameraView.h"
#include "platform/scene/Component.h"

namespace platform {

class Engine;

// A perspective camera looking along its object's +Z. The window draws through the first enabled one.
class Camera : public Component {
public:
    // The portrait that scenes are framed for (the UI's 1080x1920 reference too), width over height.
    static constexpr float kFramedAspect = 9.0f / 16.0f;

    float fieldOfView = 60.0f;  // vertical, degrees, as framed at kFramedAspect
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rgba backgroundColour{0.53f, 0.75f, 0.93f, 1.0f};

    // The vertical field of view drawn on a screen of this aspect. A screen narrower than the framed
    // portrait (most phones) gets a wider one, so that it sees as far to the sides as the framing does and
    // nothing at a board's edge falls off the screen; a wider screen keeps the scene's own.
    float FieldOfViewAt(float aspect) const { return FieldOfViewAt(fieldOfView, aspect); }
    static float FieldOfViewAt(float framedFieldOfView, float aspect);  // the same for a given framing
    CameraView ViewAt(float aspect) const;  // from where its object is now, on a screen of this aspect
    CameraView FacingAt(float aspect) const;  // the same without its matrix: for where points show
    static Camera* Main(const Engine& engine);  // on the first active object tagged "MainCamera", if any

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
