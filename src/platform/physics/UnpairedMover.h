#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstddef>
#include <utility>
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
// The counts can wait for the next step: between Defer and Resolve (the step's own sync), and, for a mover
// made to wait for the steps, at any time. The mover notes each move's box, and whoever changes another
// leaf's box, adds a leaf or takes one out says so (NoteChange and NoteGone before, NoteNew after).
// Resolve, just before the step, counts only while the count could still matter, each move against the
// trees as they stood when it was made; pairs added meanwhile without a count (found by hand) are among
// those it counts up to. After Resolve only pair searches add to the count before the cleanup, and each
// one adds at least as much as it adds pairs. Outside the step's sync the notes are bounded: past
// kMostNoted every waiting count is taken in full (exact at any time).
class UnpairedMover {
  public:
    enum class Counts { Now, AtStep };  // outside the step's sync
    static constexpr std::size_t kMostNoted = 4096;
    explicit UnpairedMover(btDbvtBroadphase& broadphase, const Counts counts = Counts::Now)
        : broadphase_(broadphase), waitForSteps_(counts == Counts::AtStep) {}

    // Partners: the collision objects whose proxies are the only ones the pair cache's filter may let it
    // pair with; none for a proxy that pairs with nothing.
    void Move(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
              const btCollisionObjectArray* partners = nullptr);

    void Defer();                               // the step's sync begins
    void NoteChange(const btDbvtProxy& proxy);  // its box is about to change
    void NoteNew(const btDbvtProxy& proxy);     // it has just entered a tree
    void NoteGone(const btDbvtProxy& proxy);    // it is about to leave the trees
    void Resolve();

  private:
    struct Pending {  // a move whose count waits
        btDbvtVolume box;
        std::size_t since;  // the first change noted after it
    };
    struct Change {
        const btDbvtProxy* proxy;  // its storage may be a later proxy's once it is gone
        btDbvtVolume before, after;
        bool present;               // before
        bool gone;                  // after
        bool presentAfter = false;  // once the notes are complete
    };

    bool Update(btDbvtProxy& proxy, btDbvtVolume& aabb, const btVector3& aabbMin);
    void Pair(btDbvtProxy& proxy, const btCollisionObjectArray& partners);
    void Note(const btDbvtProxy& proxy, bool present, bool gone);
    void CompleteNotes();
    int Met(const Pending& move);
    int Overlaps(const btDbvt& tree, const btDbvtVolume& box);
    bool Waiting() const { return inStepSync_ || waitForSteps_; }

    btDbvtBroadphase& broadphase_;
    std::vector<const btDbvtNode*> stack_;  // kept between calls: a move allocates nothing
    std::vector<btDbvtProxy*> met_;         // the partners a move meets
    bool waitForSteps_;
    bool inStepSync_ = false;
    std::vector<Pending> pending_;
    std::vector<Change> changes_;
    std::vector<std::pair<const btDbvtProxy*, std::size_t>> byLeaf_;
};

}  // namespace platform
