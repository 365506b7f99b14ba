#include "characters/CameraFollow.h"

#include <algorithm>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "characters/BoardProjection.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"

void CameraFollow::Zoom() { StartRoutine(IFocus(), "IFocus"); }

void CameraFollow::Start() {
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

bool CameraFollow::Settled() const { return AtGoal() && mix_.size() <= 1; }

std::optional<platform::Vec3> CameraFollow::FramedGoal(const platform::Vec3& followed) {
    const GridManager* grid = GridManager::Instance.Get();
    if (!grid) return std::nullopt;
    const float aspect = platform::UiSystem::ScreenAspectOf(engine());
    if (mix_.empty() || aspect != framedAspect_ || grid->ActiveBlocksCount() != framedBlocks_)
        Reframe(aspect, grid->ActiveBlocksCount());
    if (!mix_.back().framing.Usable()) {
        if (!warned_)
            platform::Log::Warning("[Camera Follow]: \"" + gameObject().Name() +
                                   "\" does not look down at the board steeply enough to frame it; it keeps its offset");
        warned_ = true;
        return std::nullopt;
    }
    return MixedGoal(followed);
}

// Every framing still in the mix, weighed: the newest gains a share of the way each frame (half the step
// over the way from the mix's goal to its own; more on a long way, to be there within kBlendFrames, but
// never more than three quarters of the step, so that the camera keeps up) and the older ones give it up
// in proportion. Each goal keeps the target inside the margins, and so does every mix of them (the eyes
// that see a point inside a margin form a convex cone), so the target stays in while the view changes.
platform::Vec3 CameraFollow::MixedGoal(const platform::Vec3& followed) {
    Mix& newest = mix_.back();
    const platform::Vec3 goal = newest.framing.Goal(followed);
    if (mix_.size() == 1) return goal;
    platform::Vec3 before;
    float older = 0.0f;
    for (std::size_t i = 0; i + 1 < mix_.size(); ++i) {
        before = before + mix_[i].framing.Goal(followed) * mix_[i].weight;
        older += mix_[i].weight;
    }
    if (older > 0.0f) before = before * (1.0f / older);
    if (blendRate_ <= 0.0f) {  // the newest framing's first frame
        const float way = platform::Distance(before, goal);
        blendRate_ = way > 0.0f ? std::min(std::max(smothnes * 0.5f / way, 1.0f / kBlendFrames), smothnes * 0.75f / way)
                                : 1.0f;
    }
    newest.weight = std::min(1.0f, newest.weight + blendRate_);
    if (newest.weight >= 1.0f) {
        mix_.erase(mix_.begin(), mix_.end() - 1);
        return goal;
    }
    for (std::size_t i = 0; i + 1 < mix_.size(); ++i) mix_[i].weight *= (1.0f - newest.weight) / older;
    return platform::Lerp(before, goal, newest.weight);
}

void CameraFollow::Reframe(const float aspect, const int freeBlocks) {
    framedAspect_ = aspect;
    framedBlocks_ = freeBlocks;
    const FramingSettings settings{skyBand, edgeMargin, boardShare, followShare, minHeight, maxHeight};
    BoardFraming framing(transform().Rotation(), platform::Camera::FieldOfViewAt(framedFieldOfView_, aspect), aspect,
                         settings);
    std::vector<platform::Vec2> cells;
    if (const GridManager* grid = GridManager::Instance.Get()) {
        cells.reserve(static_cast<std::size_t>(freeBlocks));
        for (const auto& vertex : grid->Vertices()) cells.push_back({vertex->position.x, vertex->position.z});
    }
    const EdgeManager_2* edge = EdgeManager_2::Instance.Get();
    framing.SetBoard(cells, edge ? BoardProjection::OutlineSamples(edge->points) : std::vector<platform::Vec2>{}, planeY_);
    // Before the camera is placed there is nothing to come from; a mix grown too long loses its faintest.
    if (!placed_) mix_.clear();
    if (mix_.size() >= kMaxMix) {
        const auto faintest = std::min_element(mix_.begin(), mix_.end() - 1,
                                               [](const Mix& a, const Mix& b) { return a.weight < b.weight; });
        mix_.erase(faintest);
    }
    mix_.push_back({std::move(framing), mix_.empty() ? 1.0f : 0.0f});
    blendRate_ = 0.0f;
}

platform::Routine CameraFollow::IFocus() {
    platform::Camera* camera = platform::Camera::Main(engine());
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
        .Field("frameBoard", &CameraFollow::frameBoard)
        .BoundedField("skyBand", &CameraFollow::skyBand, 0.0f, CameraFollow::kMaxBand)
        .BoundedField("edgeMargin", &CameraFollow::edgeMargin, 0.0f, CameraFollow::kMaxBand)
        .BoundedField("boardShare", &CameraFollow::boardShare, 0.0f, 1.0f)
        .BoundedField("followShare", &CameraFollow::followShare, 0.0f, 1.0f)
        .BoundedField("minHeight", &CameraFollow::minHeight, 0.5f, CameraFollow::kMaxHeight)
        .BoundedField("maxHeight", &CameraFollow::maxHeight, 0.5f, CameraFollow::kMaxHeight)
        .Method("Zoom", &CameraFollow::Zoom);
}
