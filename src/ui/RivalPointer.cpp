#include "ui/RivalPointer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "characters/BoardProjection.h"
#include "characters/CharacterBox.h"
#include "characters/EnemyControll.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr float kDegrees = 57.29578f;

// The rival's direction on the screen from a point of it, in pixels up to scale: where it shows, or for
// a point at or behind the eye's plane, the way it lies from the view (down the screen, behind it).
platform::Vec2 DirectionTo(const platform::CameraView& view, const platform::Vec3& point, const platform::Vec2 from,
                           const float aspect) {
    if (const std::optional<platform::Vec2> p = view.ToViewport(point))
        return {(p->x - from.x) * aspect, p->y - from.y};
    const platform::Vec3 d = point - view.eye;
    return {Dot(d, view.right), -std::abs(Dot(d, view.up)) - 1.0f};
}

}  // namespace

bool RivalPointer::Pointing() const {
    const platform::RectTransform* rect = arrow.Get();
    return rect && rect->gameObject().ActiveSelf();
}

platform::Vec2 RivalPointer::Spot() const { return spot_; }

float RivalPointer::Angle() const { return angle_; }

void RivalPointer::LateUpdate() {
    const GameController* game = GameController::instance.Get();
    const LevelManager* level = LevelManager::Instance.Get();
    const EnemyControll* rival = level ? level->enemy.Get() : nullptr;
    const platform::Camera* camera = platform::Camera::Main(engine());
    const float aspect = platform::UiSystem::ScreenAspectOf(engine());
    if (!game || !game->InPlay() || !rival || !rival->gameObject().ActiveInHierarchy() || !camera || !(aspect > 0.0f))
        return Show(false);
    const platform::CameraView view = camera->FacingAt(aspect);
    const platform::Vec3 middle = CharacterBox::MiddleAt(rival->transform().Position());
    if (BoardProjection::OnScreen(view, middle)) return Show(false);

    // From the middle of the play area to the edge of its inset rectangle, along the way to the rival
    // (x in heights, so that the angle is the one seen on the screen).
    const float band = std::clamp(topBand, 0.0f, kMaxShare);
    const float inset = std::clamp(edgeInset, 0.0f, kMaxShare);
    const platform::Vec2 centre{0.5f, (1.0f - band) * 0.5f};
    const platform::Vec2 way = DirectionTo(view, middle, centre, aspect);
    const float halfWidth = std::max(0.0f, (0.5f - inset) * aspect);  // in heights
    const float halfHeight = std::max(0.0f, centre.y - inset * aspect);
    const float reach = std::min(way.x != 0.0f ? halfWidth / std::abs(way.x) : INFINITY,
                                 way.y != 0.0f ? halfHeight / std::abs(way.y) : INFINITY);
    if (!std::isfinite(reach)) return Show(false);
    spot_ = {centre.x + way.x * reach / aspect, centre.y + way.y * reach};
    angle_ = std::atan2(way.y, way.x) * kDegrees;
    if (platform::RectTransform* rect = arrow.Get()) {
        rect->anchorMin = rect->anchorMax = spot_;
        rect->anchoredPosition = {};
        rect->transform().SetLocalEulerAngles({0.0f, 0.0f, angle_});
    }
    Show(true);
}

void RivalPointer::Show(const bool on) {
    if (platform::RectTransform* rect = arrow.Get(); rect && rect->gameObject().ActiveSelf() != on)
        rect->gameObject().SetActive(on);
}

BOARDCUT_REGISTER_COMPONENT(RivalPointer, "RivalPointer") {
    type.Field("arrow", &RivalPointer::arrow)
        .BoundedField("edgeInset", &RivalPointer::edgeInset, 0.0f, RivalPointer::kMaxShare)
        .BoundedField("topBand", &RivalPointer::topBand, 0.0f, RivalPointer::kMaxShare);
}
