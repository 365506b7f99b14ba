#include "platform/physics/UnpairedMover.h"

#include <algorithm>
#include <utility>

#include "platform/physics/StageList.h"

namespace platform {

void UnpairedMover::Move(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         const btCollisionObjectArray* partners) {
    Note(proxy, true, false);
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const bool moved = Update(proxy, aabb, aabbMin);
    StageList::Unlink(proxy, broadphase_.m_stageRoots[proxy.stage]);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    proxy.stage = broadphase_.m_stageCurrent;
    StageList::Push(proxy, broadphase_.m_stageRoots[broadphase_.m_stageCurrent]);
    if (!moved) return;
    broadphase_.m_needcleanup = true;
    if (broadphase_.m_deferedcollide) return;  // the pair search would wait for the step as well
    if (partners) Pair(proxy, *partners);
    if (Waiting()) {
        pending_.push_back({proxy.leaf->volume, changes_.size()});
        return;
    }
    const btDbvtVolume& box = proxy.leaf->volume;
    broadphase_.m_newpairs += Overlaps(broadphase_.m_sets[1], box) + Overlaps(broadphase_.m_sets[0], box) - 1;
}

void UnpairedMover::Defer() {
    inStepSync_ = true;
}

void UnpairedMover::NoteChange(const btDbvtProxy& proxy) {
    Note(proxy, true, false);
}

void UnpairedMover::NoteNew(const btDbvtProxy& proxy) {
    Note(proxy, false, false);
}

void UnpairedMover::NoteGone(const btDbvtProxy& proxy) {
    Note(proxy, true, true);
}

void UnpairedMover::Note(const btDbvtProxy& proxy, const bool present, const bool gone) {
    if (pending_.empty()) return;  // no count waits for the trees as they stand
    changes_.push_back({&proxy, present ? proxy.leaf->volume : btDbvtVolume{}, {}, present, gone});
    if (inStepSync_ || changes_.size() < kMostNoted) return;
    CompleteNotes();
    for (const Pending& move : pending_) broadphase_.m_newpairs += Met(move);
    pending_.clear();
    changes_.clear();
}

void UnpairedMover::Resolve() {
    inStepSync_ = false;
    int unmet = broadphase_.m_paircache->getNumOverlappingPairs() - broadphase_.m_newpairs;
    if (unmet > 0 && !pending_.empty()) CompleteNotes();
    for (const Pending& move : pending_) {  // the order does not matter: only the sum, up to the pairs
        if (unmet <= 0) break;
        const int met = Met(move);
        broadphase_.m_newpairs += met;
        unmet -= met;
    }
    pending_.clear();
    changes_.clear();
}

// Each change's outcome: the leaf's box at its next change, or as it stands now. The changes are taken
// leaf by leaf, in order, through a sorted list of (leaf, change) kept for its storage.
void UnpairedMover::CompleteNotes() {
    byLeaf_.clear();
    for (std::size_t i = 0; i < changes_.size(); ++i) byLeaf_.emplace_back(changes_[i].proxy, i);
    std::sort(byLeaf_.begin(), byLeaf_.end());
    for (std::size_t k = 0; k < byLeaf_.size(); ++k) {
        Change& change = changes_[byLeaf_[k].second];
        if (k + 1 < byLeaf_.size() && byLeaf_[k + 1].first == change.proxy) {
            const Change& next = changes_[byLeaf_[k + 1].second];
            change.presentAfter = next.present;
            change.after = next.before;
        } else {
            change.presentAfter = !change.gone;  // not gone: the proxy is alive
            if (change.presentAfter) change.after = change.proxy->leaf->volume;
        }
    }
}

// The boxes a move's pair search would have met: every leaf as it stood then, but itself. Each change
// since adds what its leaf touched before it and takes away what it touched after.
int UnpairedMover::Met(const Pending& move) {
    int count = Overlaps(broadphase_.m_sets[1], move.box) + Overlaps(broadphase_.m_sets[0], move.box);
    for (std::size_t i = move.since; i < changes_.size(); ++i) {
        const Change& change = changes_[i];
        count += (change.present && Intersect(change.before, move.box)) -
                 (change.presentAfter && Intersect(change.after, move.box));
    }
    return count - 1;  // the moved leaf itself
}

namespace {

// As setAabb's search offers a pair: the older proxy first.
void Offer(btOverlappingPairCache& cache, btDbvtProxy& a, btDbvtProxy& b) {
    btDbvtProxy* first = &a;
    btDbvtProxy* second = &b;
    if (first->m_uniqueId > second->m_uniqueId) std::swap(first, second);
    cache.addOverlappingPair(first, second);
}

// setAabb's search, offering only the partners it meets.
class PartnerSearch : public btDbvt::ICollide {
  public:
    PartnerSearch(const std::vector<btDbvtProxy*>& met, btOverlappingPairCache& cache)
        : met_(met), cache_(cache) {}
    void Process(const btDbvtNode* leaf, const btDbvtNode* moved) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (leaf != moved && std::find(met_.begin(), met_.end(), other) != met_.end())
            Offer(cache_, *other, *static_cast<btDbvtProxy*>(moved->data));
    }

  private:
    const std::vector<btDbvtProxy*>& met_;
    btOverlappingPairCache& cache_;
};

}  // namespace

// The partners whose leaves touch the moved leaf are the ones the search would offer. One goes straight
// to the cache; several are offered in the order the search meets them, which the trees' shape decides.
void UnpairedMover::Pair(btDbvtProxy& proxy, const btCollisionObjectArray& partners) {
    met_.clear();
    for (int i = 0; i < partners.size(); ++i) {
        auto* other = static_cast<btDbvtProxy*>(partners[i]->getBroadphaseHandle());
        if (other && other != &proxy && Intersect(other->leaf->volume, proxy.leaf->volume))
            met_.push_back(other);
    }
    btOverlappingPairCache& cache = *broadphase_.m_paircache;
    if (met_.size() == 1) Offer(cache, *met_.front(), proxy);
    if (met_.size() <= 1) return;
    PartnerSearch search(met_, cache);
    for (btDbvt* tree : {&broadphase_.m_sets[1], &broadphase_.m_sets[0]})
        tree->collideTTpersistentStack(tree->m_root, proxy.leaf, search);
}

// The leaf's new box, in the tree it now belongs to; true where setAabb would search for pairs.
bool UnpairedMover::Update(btDbvtProxy& proxy, btDbvtVolume& aabb, const btVector3& aabbMin) {
    btDbvt& moving = broadphase_.m_sets[0];
    if (proxy.stage == btDbvtBroadphase::STAGECOUNT) {  // it was resting: to the moving tree
        broadphase_.m_sets[1].remove(proxy.leaf);
        proxy.leaf = moving.insert(aabb, &proxy);
        return true;
    }
    ++broadphase_.m_updates_call;
    if (!Intersect(proxy.leaf->volume, aabb)) {  // a jump
        moving.update(proxy.leaf, aabb);
        ++broadphase_.m_updates_done;
        return true;
    }
    const btVector3 delta = aabbMin - proxy.m_aabbMin;
    btVector3 velocity(((proxy.m_aabbMax - proxy.m_aabbMin) / 2) * broadphase_.m_prediction);
    for (int i = 0; i < 3; ++i)
        if (delta[i] < 0) velocity[i] = -velocity[i];
    if (!moving.update(proxy.leaf, aabb, velocity, gDbvtMargin)) return false;  // still inside its margin
    ++broadphase_.m_updates_done;
    return true;
}

// Leaves of the tree whose boxes touch the box. Every node's box holds its children's, so the count does
// not depend on the tree's shape.
int UnpairedMover::Overlaps(const btDbvt& tree, const btDbvtVolume& box) {
    if (!tree.m_root || !Intersect(tree.m_root->volume, box)) return 0;
    int count = 0;
    stack_.clear();
    stack_.push_back(tree.m_root);
    while (!stack_.empty()) {
        const btDbvtNode* node = stack_.back();
        stack_.pop_back();
        if (node->isleaf()) {
            ++count;
            continue;
        }
        for (const btDbvtNode* child : node->childs)
            if (Intersect(child->volume, box)) stack_.push_back(child);
    }
    return count;
}

}  // namespace platform
