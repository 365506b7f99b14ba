/*
 * Lays, stretches and clears the trail a character draws while off the outline. CreatePathPart
 * takes a part from the pool and makes it the newest, and FixedUpdate then stretches that one part
 * to the player until the next is laid. Reset empties the list at once but lets the parts shrink
 * before they return to the pool, so a part can still be visible when it no longer belongs to the
 * trail. PathPart relies on that list, through Contains and GetCountAtfer, to judge touches.
 */
#include "characters/MovmenetPath.h"
#include "platform/data/Registration.h"

#include <algorithm>

#include "capture/EreaManager.h"
#include "characters/PathPart.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "tiles/Pool.h"

using platform::Vec3;

void MovmenetPath::Start() { pathParts.clear(); }

void MovmenetPath::CreatePathPart(const Vec3& _position) {
    Pool* source = pool.Get();
    PoolObject* pooled = source ? source->InstantiateObject(_position, platform::Quat::Identity()) : nullptr;
    PathPart* part = dynamic_cast<PathPart*>(pooled);
    if (pooled && !part) {  // a pool of something else: hand the copy back rather than leak it
        source->DestroyObject(*pooled);
        if (!warnedForeignPool) platform::Log::Error("MovmenetPath: the trail pool \"" + source->gameObject().Name() +
                                                      "\" hands out objects that are not trail parts");
        warnedForeignPool = true;
    }
    // A dry pool lays nothing, and the part before stops at this turn instead of stretching round it.
    currentPart = part;
    if (part) {
        part->Set(color);
        part->gameObject().SetActive(true);
        // PathPart ignores a touch unless this link is set and the part is in pathParts, so a
        // reused part needs both anew.
        part->path = *this;
        pathParts.push_back(part);
    }
    // Every fade of the ribbon, not just the last: two clears close together leave two running.
    if (platform::TrailRenderer* ribbon = line.Get()) {
        platform::KillTweens(*ribbon, true);
        // A fade still running would keep pulling the lifetime toward zero after this.
        ribbon->SetLifetime(kLaidLifetime);
    }
}

void MovmenetPath::FixedUpdate() {
    const EreaManager* tracker = ereaManager.Get();
    if (!currentPart || !player || !tracker || tracker->PlayerState() == PlayerState::OnEdge) return;
    platform::Transform& part = currentPart->transform();
    // With the part at (2, 0, 0) and the player at (2, 0, 3), d is (0, 0, 3): the part faces +Z
    // and gets a z scale of 3.
    const Vec3 d = player->Position() - part.Position();
    part.SetRotation(platform::Quat::Facing(d));
    // A scale tween left running would fight the length set below.
    platform::KillTweens(part, true);
    const Vec3 scale = part.LocalScale();
    part.SetLocalScale({scale.x, scale.y, d.Length()});
}

void MovmenetPath::Reset() {
    for (PathPart* part : pathParts) {
        // The callback runs after this method has returned, so it holds its own Ref to the pool
        // and checks it then, without touching the trail itself.
        const platform::Ref<Pool> owner = pool;
        platform::TweenLocalScaleZ(part->transform(), 0.0f, kShrinkDuration).OnComplete([owner, part] {
            if (Pool* p = owner.Get()) p->DestroyObject(*part);
        });
    }
    // Emptied before the shrinking ends, so those parts stop counting as trail and a second Reset
    // cannot hand them back twice.
    pathParts.clear();
    currentPart = nullptr;
    if (platform::TrailRenderer* ribbon = line.Get()) {
        platform::TweenFloat(
            *ribbon, [ribbon] { return ribbon->Lifetime(); }, [ribbon](const float v) { ribbon->SetLifetime(v); },
            0.0f, kFadeDuration)
            .SetEase(platform::Ease::InOutSine);
    }
}

void MovmenetPath::PathHit() {
    Reset();
    if (EreaManager* tracker = ereaManager.Get()) tracker->Reset();
}

int MovmenetPath::GetCountAtfer(const PathPart* _part) const {
    const auto it = std::find(pathParts.begin(), pathParts.end(), _part);
    // With five parts the newest has index 4 and counts 1, the oldest counts 5. An unknown part
    // gets index -1 and counts 6, more than the trail holds, so callers check Contains first.
    const auto index = it == pathParts.end() ? -1 : static_cast<int>(it - pathParts.begin());
    return static_cast<int>(pathParts.size()) - index;
}

bool MovmenetPath::Contains(const PathPart* _part) const {
    return std::find(pathParts.begin(), pathParts.end(), _part) != pathParts.end();
}

BOARDCUT_REGISTER_COMPONENT(MovmenetPath, "MovmenetPath") {
    type.Field("color", &MovmenetPath::color)
        .Field("ereaManager", &MovmenetPath::ereaManager)
        .Field("player", &MovmenetPath::player)
        .Field("pool", &MovmenetPath::pool)
        .Field("line", &MovmenetPath::line)
        .Method("PathHit", &MovmenetPath::PathHit);
}
