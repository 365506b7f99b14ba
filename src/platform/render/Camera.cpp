#include "platform/render/Camera.h"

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

void Camera::OnEnable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Add(*this);
}

void Camera::OnDisable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
