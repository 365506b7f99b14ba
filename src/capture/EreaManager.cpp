/*
 * Follows a character on and off the outline as a small state machine driven by one downward ray
 * per frame. Losing the outline records the exit, turns made outside collect path points, and
 * finding it again splits the outline and passes the captured polygon to the grid, whose vertices
 * then go to the blocks. An excursion can begin only after some ray has hit a segment.
 */
#include "capture/EreaManager.h"
#include "platform/data/Registration.h"

#include <algorithm>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "characters/MovmenetPath.h"
#include "characters/PlayerMovment.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Vibration.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tiles/BlocksManager.h"

using platform::Vec3;

void EreaManager::Start() {
    edgeMask = engine().settings().GetMask({"Edge"});  // once: the ray goes out every frame
    StartRoutine(FindStartEdge());
}

platform::Routine EreaManager::FindStartEdge() {
    currentDirection = Vec3::Zero();
    movmentPath.clear();
    hitInfo.Reset();
    co_await platform::WaitSeconds{0.1f};
    if (platform::SceneObject* edge = CastForEdge(rayPosition)) {
        hitedEdge = edge;
        platform::Log::Line("start");
    }
}

platform::SceneObject* EreaManager::CastForEdge(const Vec3& origin) const {
    platform::RaycastHit hit;
    if (!engine().Get<platform::PhysicsWorld>().Raycast(origin, Vec3::Down(), &hit, kRayLength, edgeMask))
        return nullptr;
    return hit.transform ? &hit.transform->gameObject() : nullptr;
}

void EreaManager::Update() {
    // On the outline the stored direction is left stale, so a turn made there is still pending in
    // the first frame after the exit and then adds a path point.
    if (const PlayerMovment* m = movment.Get();
        m && platform::ApproxUnequal(currentDirection, m->CurrentDirection()) && playerState != ::PlayerState::OnEdge) {
        currentDirection = m->CurrentDirection();
        DirectionChange();
    }
    // Starting 2 above the character with a length of 20, the ray reaches 18 below it.
    platform::SceneObject* edge = CastForEdge(transform().Position() + Vec3{0, kRayRaise, 0});
    if (!edge) {
        if (playerState == ::PlayerState::ExitEdge || !hitedEdge) return;
        playerState = ::PlayerState::ExitEdge;
        OnExitTheEdge(hitedEdge.Get());
        return;
    }
    hitedEdge = edge;
    // EnterEdge lasts until the next frame's ray: a hit settles it to OnEdge, a miss starts a new
    // excursion.
    if (playerState == ::PlayerState::EnterEdge) {
        playerState = ::PlayerState::OnEdge;
    } else if (playerState == ::PlayerState::ExitEdge) {
        playerState = ::PlayerState::EnterEdge;
        OnEnterTheEdge(edge);
    }
}

void EreaManager::DirectionChange() {
    if (playerState != ::PlayerState::ExitEdge) return;
    const Vec3 position = transform().Position();
    // Exact comparison: turning again on a recorded spot adds neither a point nor a trail part.
    if (std::find(movmentPath.begin(), movmentPath.end(), position) != movmentPath.end()) return;
    movmentPath.push_back(position);
    if (MovmenetPath* path = pathManager.Get()) path->CreatePathPart(position);
}

void EreaManager::OnExitTheEdge(platform::SceneObject*) { hitInfo.exitPoint = transform().Position(); }

void EreaManager::OnEnterTheEdge(platform::SceneObject*) {
    if (MovmenetPath* path = pathManager.Get()) path->Reset();
    hitInfo.enterPoint = transform().Position();
    EdgeManager_2* edges = EdgeManager_2::Instance.Get();
    if (!edges) WarnMissing(kNoOutline, "no EdgeManager_2 in the scene: the return cuts nothing");
    // Needs both hit points set. SplitEdge may reorder the path in place, and the path is cleared
    // below whether or not the cut succeeds.
    const auto captured = edges ? edges->SplitEdge(movmentPath, hitInfo) : std::nullopt;
    if (captured) {
        GridManager* grid = GridManager::Instance.Get();
        if (!grid) WarnMissing(kNoGrid, "no GridManager in the scene: a capture takes no blocks");
        const GridVertices vertices = grid ? grid->GetVertcisInsideShape(*captured) : GridVertices{};
        if (grid) grid->NoteCapture(vertices, player);
        BlocksManager* blocks = BlocksManager::Instance.Get();
        if (!blocks) WarnMissing(kNoBlocks, "no BlocksManager in the scene: captured blocks are not swept");
        if (blocks) blocks->FillErea(vertices, player);
        // Counts what the grid returned, even when no BlocksManager is there to sweep it.
        blocksCount += static_cast<int>(vertices.size());
        // The player's hand feels its own captures; the rival's would only be noise.
        if (player == PlayerColor::Blue && !vertices.empty())
            if (auto* vibration = engine().Find<platform::Vibration>()) vibration->Vibrate(kCaptureVibrationMs);
    }
    hitInfo.Reset();
    movmentPath.clear();
}

void EreaManager::WarnMissing(const MissingPart part, const std::string_view what) {
    // Each part has its own bit: after a missing grid (2) and missing blocks (4) the mask is 6,
    // and a missing outline (1) is still reported.
    if (warnedMissing & part) return;  // a setup error is said once, not at every return
    warnedMissing |= part;
    platform::Log::Error("EreaManager on \"" + gameObject().Name() + "\": " + std::string(what));
}

void EreaManager::Reset() {
    movmentPath.clear();
    hitInfo.Reset();
    // With no edge remembered, Update ignores misses until a ray hits the outline again. The
    // captured count is kept.
    hitedEdge.Reset();
    playerState = ::PlayerState::OnEdge;
}

BOARDCUT_REGISTER_COMPONENT(EreaManager, "EreaManager") {
    type.Field("player", &EreaManager::player)
        .Field("movment", &EreaManager::movment)
        .Field("pathManager", &EreaManager::pathManager)
        .Field("rayPosition", &EreaManager::rayPosition)
        .Method("Reset", &EreaManager::Reset);
}
