#pragma once

// capture/: the area tracker, the outline and its split, the free-block grid, the geometry kit, the outline
// meshes. Includes platform/, shared/ and tiles/; upward only where the tracker reads the movement and lays
// trail parts (characters/) and where the grid ends the level (match/).

#include <cstdint>
#include <string_view>
#include <vector>

#include "capture/HitInfo.h"
#include "capture/PlayerState.h"
#include "platform/math/Vec3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shared/PlayerColor.h"

class MovmenetPath;
class PlayerMovment;

// A character's area tracker. Every frame a downward ray tells whether the character stands on the
// board's outline (layer "Edge"). Leaving it starts an excursion at a recorded exit point; every new
// direction off the outline adds a turn point and a trail part; finding the outline again cuts the
// outline along that path in the same frame and sweeps the captured blocks away.
// On a character's object the movement (PlayerMovment) must come before the tracker: the tracker then
// reads the position the movement has just snapped to a grid point, so turn points land on grid points.
// The templates keep that order; a missing outline, grid or blocks manager is said once per tracker.
class EreaManager : public platform::Component {
public:
    // Scene-set.
    PlayerColor player = PlayerColor::Blue;
    platform::Ref<PlayerMovment> movment;
    platform::Ref<MovmenetPath> pathManager;
    platform::Vec3 rayPosition;  // origin of the start routine's one ray, above the starting outline

    ::PlayerState PlayerState() const { return playerState; }
    int BlocksCount() const { return blocksCount; }  // captured in this level; only grows
    void Active(bool _active) { active = _active; }  // nothing reads it: the tracker runs regardless
    void Reset();             // abandons the excursion: path and points cleared, state OnEdge, edge forgotten
    void DirectionChange();   // off the outline: a new turn point and trail part, once per position

    static constexpr int kCaptureVibrationMs = 40;  // a phone's buzz when the player's capture takes blocks
    void ClearPath() { movmentPath.clear(); }

    // Read by tests and tools.
    const std::vector<platform::Vec3>& MovmentPath() const { return movmentPath; }
    const HitInfo& GetHitInfo() const { return hitInfo; }
    bool HasHitedEdge() const { return hitedEdge.Get() != nullptr; }
    bool IsActive() const { return active; }

    void Start() override;
    void Update() override;

    static constexpr float kRayLength = 20.0f;
    static constexpr float kRayRaise = 2.0f;  // the per-frame ray starts this far above the character

private:
    platform::Routine FindStartEdge();  // the start routine: one ray from rayPosition after 0.1 s
    void OnExitTheEdge(platform::SceneObject* _edge);
    void OnEnterTheEdge(platform::SceneObject* _edge);
    platform::SceneObject* CastForEdge(const platform::Vec3& origin) const;  // the segment hit, or null
    enum MissingPart : unsigned { kNoOutline = 1u, kNoGrid = 2u, kNoBlocks = 4u };
    void WarnMissing(MissingPart part, std::string_view what);

    std::vector<platform::Vec3> movmentPath;
    platform::Vec3 currentDirection;
    platform::Ref<platform::SceneObject> hitedEdge;
    HitInfo hitInfo;
    int blocksCount = 0;
    ::PlayerState playerState = ::PlayerState::OnEdge;
    bool active = false;
    unsigned warnedMissing = 0;  // MissingPart bits already said
    std::uint32_t edgeMask = 0;  // the layer "Edge", looked up at Start
};
