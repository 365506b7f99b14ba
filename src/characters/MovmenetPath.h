#pragma once

#include <vector>

#include "platform/render/TrailRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shared/PlayerColor.h"

class EreaManager;
class PathPart;
class Pool;

// A character's trail while it is off the outline: one stretched part per straight stretch, in the
// owner's colour, plus a ribbon. The area tracker lays a part at every turn point and clears the trail on
// the return; the newest part stretches to the character every physics step. A touch cancels the
// excursion (PathHit).
class MovmenetPath : public platform::Component {
public:
    // Scene-set.
    PlayerColor color = PlayerColor::Blue;
    platform::Ref<EreaManager> ereaManager;
    platform::Transform* player = nullptr;  // the owner; the newest part stretches to it
    platform::Ref<Pool> pool;               // path part copies
    platform::Ref<platform::TrailRenderer> line;

    void CreatePathPart(const platform::Vec3& _position);  // a new newest part; none when the pool is dry
    void Reset();                                          // parts shrink away and go back to the pool
    void PathHit();                                        // a touch: Reset, then the tracker forgets the path
    int GetCountAtfer(const PathPart* _part) const;        // parts from _part to the newest, both included
    bool Contains(const PathPart* _part) const;            // _part belongs to the current trail

    const std::vector<PathPart*>& PathParts() const { return pathParts; }
    PathPart* CurrentPart() const { return currentPart; }

    void Start() override;
    void FixedUpdate() override;

    static constexpr float kLaidLifetime = 20.0f;  // ribbon point lifetime while a trail is laid
    static constexpr float kShrinkDuration = 0.2f;
    static constexpr float kFadeDuration = 0.6f;

private:
    // Parts are pooled children of the pool's object, which lives as long as the scene: plain pointers.
    std::vector<PathPart*> pathParts;
    PathPart* currentPart = nullptr;
    bool warnedForeignPool = false;  // a setup error is said once
};
