#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstddef>
#include <vector>

namespace platform {

// Moves a broadphase proxy that pairs with nothing (a collider switched off or disabled: a captured block
// as it rises and falls), or with a few partners only (a static collider pairs with the moving bodies
// alone: a trail part as it stretches), exactly as btDbvtBroadphase::setAabb does, leaving the trees, the
// stage lists, the pairs and the broadphase's counters as that would, but without its pair search: that
// search offers every box the proxy overlaps to the pair cache, which turns down all but the partners.
// The partners met are offered directly, in the order the search would meet them. The search's other
// lasting effect, the count of boxes it met (which sets how many pairs the next step's cleanup checks: no
// more than there are), is kept by counting them directly.
//
// During the step's own sync the counts can wait: between Defer and Resolve the mover notes each move's
// box, and whoever changes another leaf's box or adds a leaf says so first (NoteChange, NoteNew; no leaf
// leaves the trees meanwhile). Resolve then counts only while the count could still matter, each move
// against the trees as they stood when it was made. After Resolve only pair searches add to the count
// before the cleanup, and each one adds at least as much as it adds pairs.
class UnpairedMover {
  public:
    explicit UnpairedMover(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    // Partners: the collision objects whose proxies are the only ones the pair cache's filter may let it
    // pair with; none for a proxy that pairs with nothing.
    void Move(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
              const btCollisionObjectArray* partners = nullptr);

    void Defer();
    void NoteChange(const btDbvtProxy& proxy);  // its box is about to change
    void NoteNew(const btDbvtProxy& proxy);     // it has just entered a tree
    void Resolve();

  private:
    struct Pending {  // a move whose count waits
        btDbvtVolume box;
        std::size_t since;  // the first change noted after it
    };
    struct Change {
        const btDbvtProxy* proxy;
        btDbvtVolume before;
        bool present;  // whether it was in a tree before
    };

    bool Update(btDbvtProxy& proxy, btDbvtVolume& aabb, const btVector3& aabbMin);
    void Pair(btDbvtProxy& proxy, const btCollisionObjectArray& partners);
    int Met(const Pending& move);
    int Overlaps(const btDbvt& tree, const btDbvtVolume& box);
    bool Noting() const { return deferring_ && !pending_.empty(); }

    btDbvtBroadphase& broadphase_;
    std::vector<const btDbvtNode*> stack_;  // kept between calls: a move allocates nothing
    std::vector<btDbvtProxy*> met_;         // the partners a move meets
    bool deferring_ = false;
    std::vector<Pending> pending_;
    std::vector<Change> changes_;
};

}  // namespace platform
