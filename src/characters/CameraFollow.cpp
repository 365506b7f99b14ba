#include "characters/CameraFollow.h"

#include <algorithm>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "characters/BoardProjection.h"
#include "platform/core/Engine.h"
#include "platform/data/FieldLimit.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"

void CameraFollow::Zoom() { StartRoutine(IFocus(), "IFocus"); }

void CameraFollow::Start() {
    smothnes = platform::ClampField(*this, "smothnes", smothnes, 0.0f, kMaxSmothnes);
    if (const platform::Camera* lens = GetComponent<platform::Camera>()) framedFieldOfView_ = lens->fieldOfView;
    const platform::SceneObject* followed = target.Get();
    if (!followed) {
        platform::Log::Warning("[Camera Follow]: \"" + gameObject().Name() + "\" has no target");
        return;
    }
    offest = transform().Position() - followed->transform().Position();
    planeY_ = followed->transform().Position().y;
}

void CameraFollow::LateUpdate() {
    const platform::SceneObject* followed = target.Get();
    if (!followed) return;
    const platform::Vec3 at = followed->transform().Position();
    const std::optional<platform::Vec3> framed = frameBoard ? FramedGoal(at) : std::nullopt;
    newPos = framed.value_or(at + offest);
    if (framed && !placed_) {
        placed_ = true;
        transform().SetPosition(newPos);
        return;
    }
    transform().SetPosition(platform::MoveTowards(transform().Position(), newPos, smothnes));
}

bool CameraFollow::AtGoal() const { return transform().Position() == newPos; }

bool CameraFollow::Settled() const { return AtGoal() && blend_ >= 1.0f; }

std::optional<platform::Vec3> CameraFollow::FramedGoal(const platform::Vec3& followed) {
    const GridManager* grid = GridManager::Instance.Get();
    if (!grid) return std::nullopt;
    const platform::Vec2 screen = platform::UiSystem::ScreenSizeOf(engine());
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 0.0f;
    if (!framing_ || aspect != framedAspect_ || grid->ActiveBlocksCount() != framedBlocks_) {
        Reframe(aspect, grid->ActiveBlocksCount());
        BeginBlend(followed);
    }
    if (!framing_->Usable()) {
        if (!warned_)
            platform::Log::Warning("[Camera Follow]: \"" + gameObject().Name() +
                                   "\" does not look down at the board steeply enough to frame it; it keeps its offset");
        warned_ = true;
        return std::nullopt;
    }
    const platform::Vec3 goal = framing_->Goal(followed);
    if (blend_ >= 1.0f) return goal;
    if (blendRate_ <= 0.0f) {  // the new framing's first frame: the whole way at half the step a frame
        const float way = platform::Distance(followed + blendFrom_, goal);
        blendRate_ = way > 0.0f ? std::max(smothnes * 0.5f / way, kLeastBlendRate) : 1.0f;
    }
    blend_ = std::min(1.0f, blend_ + blendRate_);
    return platform::Lerp(followed + blendFrom_, goal, blend_);
}

// From where the camera stands, kept as an offset from the target: that view keeps the target where it
// is on the screen wherever it goes, so every mix of it with the new framing keeps it inside the margins.
void CameraFollow::BeginBlend(const platform::Vec3& followed) {
    if (!placed_) return;
    blendFrom_ = transform().Position() - followed;
    blend_ = 0.0f;
    blendRate_ = 0.0f;
}

void CameraFollow::Reframe(const float aspect, const int freeBlocks) {
    framedAspect_ = aspect;
    framedBlocks_ = freeBlocks;
    const FramingSettings settings{skyBand, edgeMargin, boardShare, followShare, minHeight, maxHeight};
    framing_.emplace(transform().Rotation(), platform::Camera::FieldOfViewAt(framedFieldOfView_, aspect), aspect,
                     settings);
    std::vector<platform::Vec2> cells;
    if (const GridManager* grid = GridManager::Instance.Get()) {
        cells.reserve(static_cast<std::size_t>(freeBlocks));
        for (const auto& vertex : grid->Vertices()) cells.push_back({vertex->position.x, vertex->position.z});
    }
    const EdgeManager_2* edge = EdgeManager_2::Instance.Get();
    framing_->SetBoard(cells, edge ? BoardProjection::OutlineSamples(edge->points) : std::vector<platform::Vec2>{}, planeY_);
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
        .Field("smothnes", &CameraFollow::smothnes)
        .Field("frameBoard", &CameraFollow::frameBoard)
        .BoundedField("skyBand", &CameraFollow::skyBand, 0.0f, CameraFollow::kMaxBand)
        .BoundedField("edgeMargin", &CameraFollow::edgeMargin, 0.0f, CameraFollow::kMaxBand)
        .BoundedField("boardShare", &CameraFollow::boardShare, 0.0f, 1.0f)
        .BoundedField("followShare", &CameraFollow::followShare, 0.0f, 1.0f)
        .BoundedField("minHeight", &CameraFollow::minHeight, 0.5f, CameraFollow::kMaxHeight)
        .BoundedField("maxHeight", &CameraFollow::maxHeight, 0.5f, CameraFollow::kMaxHeight)
        .Method("Zoom", &CameraFollow::Zoom);
}
