#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/UnpairedMover.h"

namespace platform {
namespace {

// A broadphase whose proxies pair with nothing (empty filter groups), as switched-off colliders do.
struct World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::vector<btDbvtProxy*> proxies;

    ~World() {
        for (btDbvtProxy* proxy : proxies) broadphase.destroyProxy(proxy, &dispatcher);
    }
    void Add(const btVector3& lo, const btVector3& hi) {
        proxies.push_back(
            static_cast<btDbvtProxy*>(broadphase.createProxy(lo, hi, 0, nullptr, 0, 0, &dispatcher)));
    }
    void Step() { broadphase.calculateOverlappingPairs(&dispatcher); }
};

void Describe(const btDbvtNode* node, std::ostream& out) {
    if (!node) return;
    const btVector3 lo = node->volume.Mins(), hi = node->volume.Maxs();
    out << (node->isleaf() ? static_cast<const btDbvtProxy*>(node->data)->m_uniqueId : -1) << ' ' << lo.x()
        << ' ' << lo.y() << ' ' << lo.z() << ' ' << hi.x() << ' ' << hi.y() << ' ' << hi.z() << '\n';
    if (node->isinternal()) {
        Describe(node->childs[0], out);
        Describe(node->childs[1], out);
    }
}

// Everything a later step or query can see: both trees node by node, the stage lists, the counters.
std::string State(const btDbvtBroadphase& b) {
    std::ostringstream out;
    for (const btDbvt& tree : b.m_sets) {
        out << "tree " << tree.m_leaves << '\n';
        Describe(tree.m_root, out);
    }
    for (const btDbvtProxy* list : b.m_stageRoots) {
        out << "stage";
        for (const btDbvtProxy* p = list; p; p = p->links[1]) out << ' ' << p->m_uniqueId << '/' << p->stage;
        out << '\n';
    }
    out << "new pairs " << b.m_newpairs << " cleanup " << b.m_needcleanup << " updates " << b.m_updates_call
        << '/' << b.m_updates_done << " pairs " << b.m_paircache->getNumOverlappingPairs() << '\n';
    return out.str();
}

// Blocks of a board rising, falling and jumping, some resting between moves: moved through setAabb in one
// world and through the mover in its twin, with steps between, the two stay the same throughout.
TEST(UnpairedMoverTest, LeavesTheBroadphaseAsSetAabbDoes) {
    for (const float prediction : {0.0f, 0.5f}) {
        SCOPED_TRACE(prediction);
        World bullet, ours;
        for (World* w : {&bullet, &ours}) {
            w->broadphase.setVelocityPrediction(prediction);
            for (int x = 0; x < 8; ++x)
                for (int z = 0; z < 8; ++z)
                    w->Add(btVector3(x - 0.52f, -0.52f, z - 0.52f), btVector3(x + 0.52f, 0.52f, z + 0.52f));
            w->Step();
            w->Step();
            w->Step();  // all resting now
        }
        UnpairedMover mover(ours.broadphase);
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> pick(0, bullet.proxies.size() - 1);
        const float moves[] = {0.01f, 0.04f, 0.3f, -0.2f, 6.0f};
        std::uniform_int_distribution<std::size_t> move(0, std::size(moves) - 1);
        bool jumped = false, searched = false;
        for (int round = 0; round < 120; ++round) {
            const std::size_t count = round % 9 == 0 ? 30 : round % 3;
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t i = pick(random);
                const float dy = moves[move(random)];
                jumped |= dy > 1;
                const btVector3 lo = bullet.proxies[i]->m_aabbMin + btVector3(0, dy, 0);
                const btVector3 hi = bullet.proxies[i]->m_aabbMax + btVector3(0, dy, 0);
                bullet.broadphase.setAabb(bullet.proxies[i], lo, hi, &bullet.dispatcher);
                mover.Move(*ours.proxies[i], lo, hi);
                searched |= bullet.broadphase.m_newpairs > 1;
            }
            ASSERT_EQ(State(ours.broadphase), State(bullet.broadphase)) << "round " << round;
            if (round % 4 != 3) continue;
            bullet.Step();
            ours.Step();
            ASSERT_EQ(State(ours.broadphase), State(bullet.broadphase)) << "step after round " << round;
        }
        EXPECT_TRUE(jumped &&
                    searched);  // the moves took every path: out of the margin, a jump, neighbours met
    }
}

}  // namespace
}  // namespace platform
