#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace platform {

// Moves a broadphase proxy that pairs with nothing (a collider switched off or disabled: a captured block
// as it rises and falls) exactly as btDbvtBroadphase::setAabb does, leaving the trees, the stage lists
// and the broadphase's counters as that would, but without its pair search: that search offers every
// box the proxy overlaps to the pair cache, which turns them all down. The pair search's one lasting
// effect, the count of boxes it met (which sets how many pairs the next step's cleanup checks), is kept
// by counting them directly.
class UnpairedMover {
  public:
    explicit UnpairedMover(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    void Move(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax);

  private:
    bool Update(btDbvtProxy& proxy, btDbvtVolume& aabb, const btVector3& aabbMin);
    int Overlaps(const btDbvt& tree, const btDbvtNode* leaf);

    btDbvtBroadphase& broadphase_;
    std::vector<const btDbvtNode*> stack_;  // kept between calls: a move allocates nothing
};

}  // namespace platform
