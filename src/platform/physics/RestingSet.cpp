/*
 * Puts batches of proxies into the second tree of Bullet's btDbvtBroadphase, the one it keeps for
 * objects at rest. A proxy is first created detached, then handed over with its batch, which links
 * it into the matching stage list and gives it a leaf. Small batches go through Bullet's own
 * insert, while large ones are sorted along a space-filling curve and built bottom-up into a
 * balanced subtree. The methods are const but change the broadphase they refer to. No pairs are
 * looked for here.
 */
#include "platform/physics/RestingSet.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/physics/StageList.h"

namespace platform {

namespace {

constexpr int kMortonBits = 10;  // per axis: 1024 cells along the batch's widest extent
constexpr int kTopDownLeaves = 8;
// A batch this much smaller than the tree goes in leaf by leaf: a balanced tree takes that in log time.
constexpr int kSmallBatchRatio = 8;

// Bullet frees tree nodes with btAlignedFree: allocate them the way it does.
btDbvtNode* NewNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode;
    node->parent = parent;
    node->childs[0] = nullptr;
    node->childs[1] = nullptr;
    return node;
}

// For example, 5 (binary 101) becomes 65, with bits 0 and 6 set. The gaps leave room for the other
// two axes, shifted by 1 and 2.
std::uint32_t Spread(std::uint32_t v) {  // 10 bits to every third bit
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

}  // namespace

btDbvtProxy* RestingSet::CreateProxy(const btVector3& aabbMin, const btVector3& aabbMax, void* object) const {
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, object, 0, 0);
    // Ids come from the broadphase's own counter, so they stay distinct from those of proxies
    // Bullet creates itself.
    proxy->m_uniqueId = ++broadphase_.m_gid;
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    proxy->leaf = nullptr;
    return proxy;
}

// Returns true when the batch was built in bulk, false when it was empty or inserted leaf by leaf.
// The proxies must not be in a list or tree yet.
bool RestingSet::Add(const std::vector<btDbvtProxy*>& proxies) const {
    if (proxies.empty()) return false;
    btDbvt& tree = broadphase_.m_sets[1];
    btDbvtProxy*& list = broadphase_.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    for (btDbvtProxy* proxy : proxies) StageList::Push(*proxy, list);
    const int count = static_cast<int>(proxies.size());
    // With 1000 leaves in the tree, 124 proxies are inserted singly (992 < 1000) and 125 are built
    // in bulk. An empty tree always takes the bulk path.
    if (count * kSmallBatchRatio < tree.m_leaves) {
        for (btDbvtProxy* proxy : proxies)
            proxy->leaf = tree.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
        return false;
    }
    std::vector<btDbvtNode*> leaves;
    leaves.reserve(proxies.size());
    for (btDbvtProxy* proxy : proxies) {
        btDbvtNode* leaf = NewNode(nullptr);
        leaf->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        leaf->data = proxy;
        proxy->leaf = leaf;
        leaves.push_back(leaf);
    }
    SortAlongCurve(leaves);
    btDbvtNode* batch = BuildBalanced(leaves, 0, leaves.size(), nullptr);
    // Bulk building bypasses insert, which would otherwise keep this count.
    tree.m_leaves += count;
    if (!tree.m_root) {
        tree.m_root = batch;
        return true;
    }
    // A large batch beside a tree that already holds leaves: join them, then let Bullet rebuild the whole
    // tree top-down once (rare: a second board into a world that still has one).
    btDbvtNode* root = NewNode(nullptr);
    root->childs[0] = tree.m_root;
    root->childs[1] = batch;
    tree.m_root->parent = root;
    batch->parent = root;
    Merge(root->childs[0]->volume, root->childs[1]->volume, root->volume);
    tree.m_root = root;
    tree.optimizeTopDown(kTopDownLeaves);
    return true;
}

void RestingSet::SortAlongCurve(std::vector<btDbvtNode*>& leaves) const {
    btDbvtVolume bounds = leaves.front()->volume;
    for (const btDbvtNode* leaf : leaves) Merge(bounds, leaf->volume, bounds);
    const btVector3 lo = bounds.Mins();
    const btVector3 extent = bounds.Maxs() - lo;
    // One divisor for all axes keeps the cells cubic: in a batch 100 wide and 10 high, the top
    // lands in cell 102 of 1023. The floor avoids dividing by zero when the boxes are all the same
    // point.
    const btScalar widest = std::max({extent.x(), extent.y(), extent.z(), btScalar(1e-6)});
    const btScalar cells = static_cast<btScalar>((1u << kMortonBits) - 1);
    const auto cell = [&](const btScalar v) {
        return static_cast<std::uint32_t>(std::clamp(v / widest * cells, btScalar(0), cells));
    };
    std::vector<std::pair<std::uint32_t, btDbvtNode*>> keyed;
    keyed.reserve(leaves.size());
    for (btDbvtNode* leaf : leaves) {
        const btVector3 c = leaf->volume.Center() - lo;
        const std::uint32_t code =
            Spread(cell(c.x())) | (Spread(cell(c.y())) << 1) | (Spread(cell(c.z())) << 2);
        keyed.emplace_back(code, leaf);
    }
    // Leaves with equal codes keep the batch's order, so the same input gives the same tree.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < leaves.size(); ++i) leaves[i] = keyed[i].second;
}

// Needs a count of at least 1, since zero would recurse without end. Halving by count keeps the
// depth logarithmic: 5 leaves split into 2 and 3.
btDbvtNode* RestingSet::BuildBalanced(std::vector<btDbvtNode*>& leaves, const std::size_t first,
                                      const std::size_t count, btDbvtNode* parent) const {
    if (count == 1) {
        leaves[first]->parent = parent;
        return leaves[first];
    }
    btDbvtNode* node = NewNode(parent);
    const std::size_t half = count / 2;
    node->childs[0] = BuildBalanced(leaves, first, half, node);
    node->childs[1] = BuildBalanced(leaves, first + half, count - half, node);
    // Both children must be finished first, as their volumes make up this one.
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

}  // namespace platform
