#include "characters/CameraFollow.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

void CameraFollow::Zoom() { StartRoutine(IFocus(), "IFocus"); }

void CameraFollow::Start() {
    const platform::SceneObject* followed = target.Get();
    if (!followed) {
        platform::Log::Warning("[Camera Follow]: \"" + gameObject().Name() + "\" has no target");
        return;
    }
    offest = transform().Position() - followed->transform().Position();
}

void CameraFollow::LateUpdate() {
    const platform::SceneObject* followed = target.Get();
    if (!followed) return;
    newPos = followed->transform().Position() + offest;
    transform().SetPosition(platform::MoveTowards(transform().Position(), newPos, smothnes));
}

platform::Routine CameraFollow::IFocus() {
    const platform::SceneObject* main = engine().FindObjectWithTag("MainCamera");
    platform::Camera* camera = main ? main->GetComponent<platform::Camera>() : nullptr;
    if (!camera) co_return;
    const platform::Ref<platform::Camera> held(*camera);
    while (true) {
        platform::Camera* lens = held.Get();  // the camera may go with its scene between two steps
        if (!lens || lens->fieldOfView <= kFocusFieldOfView) break;
        lens->fieldOfView -= kFocusStep;
        co_await platform::WaitSeconds{kFocusWait};
    }
}

BOARDCUT_REGISTER_COMPONENT(CameraFollow, "CameraFollow") {
    type.Field("target", &CameraFollow::target)
        .BoundedField("smothnes", &CameraFollow::smothnes, 0.0f, CameraFollow::kMaxSmothnes)
        .Method("Zoom", &CameraFollow::Zoom);
}
