/*
 * Registers the camera's serialised fields, keeps it listed with the renderer while it is enabled,
 * and builds its views. ViewAt and FacingAt both take their angle from FieldOfViewAt, so at the
 * same aspect a point placed with one agrees with a frame drawn with the other.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Camera, "Camera") {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColour", &Camera::backgroundColour);
}

float Camera::FieldOfViewAt(const float framedFieldOfView, const float aspect) {
    // Written as a negated test so that a NaN aspect also returns here, with zero and negative
    // ones, before the division below.
    if (!(aspect > 0.0f) || aspect >= kFramedAspect) return framedFieldOfView;
    constexpr float kRadians = 0.0174532924f;
    // Keeping this half-width fixed is what widens the angle: 60 degrees gives 0.577 * 0.5625 =
    // 0.325, and an aspect of 0.45 then yields 2 * atan(0.722), about 71.6 degrees.
    const float halfWidth = std::tan(framedFieldOfView * 0.5f * kRadians) * kFramedAspect;  // at unit distance
    return 2.0f * std::atan(halfWidth / aspect) / kRadians;
}

CameraView Camera::ViewAt(const float aspect) const {
    const Transform& eye = transform();
    return CameraView::Of(eye.Position(), eye.Rotation(), FieldOfViewAt(aspect), aspect, nearClip, farClip);
}

CameraView Camera::FacingAt(const float aspect) const {
    const Transform& eye = transform();
    return CameraView::Facing(eye.Position(), eye.Rotation(), FieldOfViewAt(aspect), aspect);
}

Camera* Camera::Main(const Engine& engine) {
    const SceneObject* main = engine.FindObjectWithTag("MainCamera");
    return main ? main->GetComponent<Camera>() : nullptr;
}

void Camera::OnEnable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Add(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
