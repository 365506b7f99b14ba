#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/render/Renderer.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Camera, "Camera") {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColour", &Camera::backgroundColour);
}

float Camera::FieldOfViewAt(const float aspect) const {
    if (!(aspect > 0.0f) || aspect >= kFramedAspect) return fieldOfView;
    constexpr float kRadians = 0.0174532924f;
    const float halfWidth = std::tan(fieldOfView * 0.5f * kRadians) * kFramedAspect;  // at unit distance
    return 2.0f * std::atan(halfWidth / aspect) / kRadians;
}

void Camera::OnEnable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Add(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
