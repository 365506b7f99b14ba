#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace platform {

// Bulk loading of the broadphase's resting set (its second tree, where proxies that do not move live).
// Bullet inserts one leaf at a time and never rebalances, so a board inserted row by row degenerates the
// tree and every insert walks most of it. A batch of new proxies is built into a balanced tree in one
// pass instead: leaves sorted along a Morton curve, split at the median.
class RestingSet {
  public:
    explicit RestingSet(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    // A new proxy for a collision object that stands still, not yet in any tree: call Add with it.
    btDbvtProxy* CreateProxy(const btVector3& aabbMin, const btVector3& aabbMax, void* object) const;
    // Puts the proxies into the resting set (their boxes as set) and its stage list. Pairs are not looked
    // for: the caller does that once the filters are set. True when the whole tree came out balanced.
    bool Add(const std::vector<btDbvtProxy*>& proxies) const;

  private:
    btDbvtNode* BuildBalanced(std::vector<btDbvtNode*>& leaves, std::size_t first, std::size_t count,
                              btDbvtNode* parent) const;
    void SortAlongCurve(std::vector<btDbvtNode*>& leaves) const;

    btDbvtBroadphase& broadphase_;
};

}  // namespace platform
