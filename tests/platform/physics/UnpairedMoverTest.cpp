#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/UnpairedMover.h"

namespace platform {
namespace {

// A broadphase whose proxies pair with nothing (empty filter groups), as switched-off colliders do, but for
// those given a group.
struct World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::vector<btDbvtProxy*> proxies;

    ~World() {
        for (btDbvtProxy* proxy : proxies)
            if (proxy) broadphase.destroyProxy(proxy, &dispatcher);
    }
    btDbvtProxy* Add(const btVector3& lo, const btVector3& hi, const int group = 0) {
        proxies.push_back(
            static_cast<btDbvtProxy*>(broadphase.createProxy(lo, hi, 0, nullptr, group, group, &dispatcher)));
        return proxies.back();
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

// Everything a later step or query can see: both trees node by node, the stage lists, the counters, the
// pairs in order. The count of boxes met matters up to the number of pairs, and is compared that far when
// it may have been left short.
std::string State(const btDbvtBroadphase& b, const bool countUpToPairs = false) {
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
    const int pairs = b.m_paircache->getNumOverlappingPairs();
    out << "met " << (countUpToPairs ? std::min(b.m_newpairs, pairs) : b.m_newpairs) << " cleanup "
        << b.m_needcleanup << " updates " << b.m_updates_call << '/' << b.m_updates_done << " cleaned to "
        << b.m_cid << " pairs";
    const btBroadphasePairArray& array = b.m_paircache->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i)
        out << ' ' << array[i].m_pProxy0->m_uniqueId << '-' << array[i].m_pProxy1->m_uniqueId;
    out << '\n';
    return out.str();
}

// Blocks of a board rising, falling and jumping, some resting between moves: moved through setAabb in one
// world and through the mover in its twin, with steps between, the two stay the same throughout.
// Two equal broadphases over an 8 x 8 board of blocks with a cluster of `bodies` bodies that pair over it:
// `bullet` moved wholly through setAabb, `ours` through the mover where the test says so.
struct Twin {
    World bullet, ours;
    int counted = 0, skipped = 0;  // rounds whose counts the cleanup read, and those it did not

    Twin(const int bodies, const int settleSteps) {
        for (World* w : {&bullet, &ours}) {
            for (int x = 0; x < 8; ++x)
                for (int z = 0; z < 8; ++z)
                    w->Add(btVector3(x - 0.52f, -0.52f, z - 0.52f), btVector3(x + 0.52f, 0.52f, z + 0.52f));
            for (int k = 0; k < bodies; ++k) {
                const btVector3 at(2 + 0.5f * static_cast<float>(k % 4), 0.3f, 2 + 0.5f * static_cast<float>(k / 4));
                w->Add(at, at + btVector3(0.9f, 0.7f, 0.9f), 1);
            }
            for (int k = 0; k < settleSteps; ++k) w->Step();
        }
    }
    // A body moved by d on both, through setAabb (the mover told of it).
    void Walk(UnpairedMover& mover, const std::size_t i, const btVector3& d) {
        const btVector3 lo = bullet.proxies[i]->m_aabbMin + d, hi = bullet.proxies[i]->m_aabbMax + d;
        bullet.broadphase.setAabb(bullet.proxies[i], lo, hi, &bullet.dispatcher);
        mover.NoteChange(*ours.proxies[i]);
        ours.broadphase.setAabb(ours.proxies[i], lo, hi, &ours.dispatcher);
    }
    // A block moved by d: through setAabb on one, by the mover on the other.
    void Lift(UnpairedMover& mover, const std::size_t i, const btVector3& d) {
        const btVector3 lo = bullet.proxies[i]->m_aabbMin + d, hi = bullet.proxies[i]->m_aabbMax + d;
        bullet.broadphase.setAabb(bullet.proxies[i], lo, hi, &bullet.dispatcher);
        mover.Move(*ours.proxies[i], lo, hi);
    }
    // The round's end: the mover resolves, both trees and counters match, both step and match again.
    ::testing::AssertionResult EndRound(UnpairedMover& mover, const int round) {
        const int pairs = ours.broadphase.m_paircache->getNumOverlappingPairs();
        (ours.broadphase.m_newpairs < pairs ? counted : skipped) += 1;
        mover.Resolve();
        if (const std::string mine = State(ours.broadphase, true), theirs = State(bullet.broadphase, true);
            mine != theirs)
            return ::testing::AssertionFailure() << "round " << round << ":\n" << mine << "\nsetAabb's:\n"
                                                 << theirs;
        bullet.Step();
        ours.Step();
        if (const std::string mine = State(ours.broadphase), theirs = State(bullet.broadphase); mine != theirs)
            return ::testing::AssertionFailure() << "step after round " << round << ":\n" << mine
                                                 << "\nsetAabb's:\n" << theirs;
        return ::testing::AssertionSuccess();
    }
};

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

// A physics step's sync: blocks rising and falling moved by the mover with their counts left until
// Resolve, among bodies that do pair (moved by setAabb, said to the mover first) and leaves added on the
// way. Against a twin moved wholly through setAabb: the same trees, stage lists and pairs, the count as
// far as it matters, and after each step everything the same, counts included.
TEST(UnpairedMoverTest, CountsLeftUntilTheStepMatchSetAabbWhereverTheCleanupCouldTell) {
    Twin twin(16, 3);  // the bodies that do pair clustered over the board: many pairs
    World& bullet = twin.bullet;
    World& ours = twin.ours;
    UnpairedMover mover(ours.broadphase);
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> block(0, 63), body(64, 79);
    std::uniform_real_distribution<float> lift(-1.0f, 1.0f), walk(-0.2f, 0.2f);
    const auto walkBody = [&](const std::size_t i) {
        const btVector3 d(walk(random), 0, walk(random));
        twin.Walk(mover, i, d);
    };
    const auto liftBlock = [&](const std::size_t i) {
        const btVector3 d(0, lift(random), 0);
        twin.Lift(mover, i, d);
    };
    for (int round = 0; round < 150; ++round) {
        mover.Defer();
        const std::size_t moves = round % 5 == 0 ? 20 : round % 4;
        for (std::size_t k = 0; k < moves + 2; ++k) {
            if (k % 3 == 2 && round % 3 == 0)  // now and then a body walks between the blocks' moves
                walkBody(body(random));
            else
                liftBlock(block(random));
        }
        for (std::size_t i = 64; round % 4 == 1 && i < 80; ++i) walkBody(i);  // all walk: many boxes met
        if (round % 25 == 7) {  // a new leaf on the board, as a trail part enters
            const btVector3 at(static_cast<float>(round % 8), 0.3f, 2);
            bullet.Add(at, at + btVector3(0.2f, 0.2f, 1));
            mover.NoteNew(*ours.Add(at, at + btVector3(0.2f, 0.2f, 1)));
        }
        ASSERT_TRUE(twin.EndRound(mover, round));
    }
    EXPECT_GT(twin.counted, 30);  // both ways out of Resolve were taken
    EXPECT_GT(twin.skipped, 10);
}

// Trail parts stretching and jumping among the blocks, pairing only with the bodies (their filter groups say
// so), moved by the mover with the bodies as partners; the bodies cluster over the board, so a move often
// meets several. Some rounds eager (a query's sync), some with the counts left until Resolve. Against a
// twin moved wholly through setAabb: the same pairs in the same order, trees and counters throughout.
TEST(UnpairedMoverTest, PairsWithItsPartnersAsSetAabbDoes) {
    constexpr int kParts = 8, kBodies = 6;
    World bullet, ours;
    std::vector<btCollisionObject> partners(kBodies);
    btCollisionObjectArray partnerArray;
    for (World* w : {&bullet, &ours}) {
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 8; ++z)
                w->Add(btVector3(x - 0.52f, -0.52f, z - 0.52f), btVector3(x + 0.52f, 0.52f, z + 0.52f));
        for (int k = 0; k < kParts; ++k) {
            const btVector3 at(static_cast<float>(k), 0.2f, 3);
            btDbvtProxy* part = w->Add(at, at + btVector3(0.3f, 0.3f, 0.3f));
            part->m_collisionFilterGroup = 1;
            part->m_collisionFilterMask = 2;
        }
        for (int k = 0; k < kBodies; ++k) {
            const btVector3 at(2 + 0.4f * static_cast<float>(k % 3), 0.2f,
                               2.5f + 0.4f * static_cast<float>(k / 3));
            btDbvtProxy* moving = w->Add(at, at + btVector3(0.7f, 0.7f, 0.7f));
            moving->m_collisionFilterGroup = 2;
            moving->m_collisionFilterMask = 3;
        }
        w->Step();
        w->Step();
        w->Step();
    }
    for (int k = 0; k < kBodies; ++k) {
        partners[static_cast<std::size_t>(k)].setBroadphaseHandle(ours.proxies[64 + kParts + k]);
        partnerArray.push_back(&partners[static_cast<std::size_t>(k)]);
    }
    UnpairedMover mover(ours.broadphase);
    std::mt19937 random(3);
    std::uniform_int_distribution<std::size_t> part(64, 64 + kParts - 1),
        body(64 + kParts, 64 + kParts + kBodies - 1);
    std::uniform_real_distribution<float> stretch(0.0f, 0.4f), walk(-0.3f, 0.3f);
    std::uniform_int_distribution<int> jump(0, 9);
    int severalMet = 0;
    for (int round = 0; round < 200; ++round) {
        const bool deferred = round % 2 == 0;
        if (deferred) mover.Defer();
        for (int k = 0; k < 6; ++k) {
            const std::size_t i = k % 3 == 2 ? body(random) : part(random);
            btVector3 lo = bullet.proxies[i]->m_aabbMin, hi = bullet.proxies[i]->m_aabbMax;
            if (i >= 64 + kParts) {
                const btVector3 d(walk(random), 0, walk(random));
                lo += d;
                hi += d;
                bullet.broadphase.setAabb(bullet.proxies[i], lo, hi, &bullet.dispatcher);
                mover.NoteChange(*ours.proxies[i]);
                ours.broadphase.setAabb(ours.proxies[i], lo, hi, &ours.dispatcher);
                continue;
            }
            if (jump(random) == 0) {  // a part laid anew somewhere over the bodies
                lo = btVector3(2 + walk(random), 0.2f, 2.5f + walk(random));
                hi = lo + btVector3(0.3f, 0.3f, 0.3f);
            } else {
                hi += btVector3(0, 0, stretch(random));
            }
            const int before = bullet.broadphase.m_paircache->getNumOverlappingPairs();
            bullet.broadphase.setAabb(bullet.proxies[i], lo, hi, &bullet.dispatcher);
            severalMet += bullet.broadphase.m_paircache->getNumOverlappingPairs() - before >= 2;
            mover.Move(*ours.proxies[i], lo, hi, &partnerArray);
        }
        if (deferred) mover.Resolve();
        ASSERT_EQ(State(ours.broadphase, deferred), State(bullet.broadphase, deferred)) << "round " << round;
        bullet.Step();
        ours.Step();
        ASSERT_EQ(State(ours.broadphase), State(bullet.broadphase)) << "step after round " << round;
    }
    EXPECT_GT(severalMet, 5);  // moves that paired anew with several bodies at once: their order was kept
}

// A mover that waits for the steps: queries' syncs between the steps move blocks, walk bodies, lay and
// clear trail leaves and pair leaves by hand (no count), and once a long pause with no step overflows the
// notes. Against a twin moved wholly through setAabb: after every Resolve the count as far as it matters,
// after every step everything.
TEST(UnpairedMoverTest, CountsWaitingAcrossSyncsMatchSetAabbWhereverTheCleanupCouldTell) {
    Twin twin(12, 2);
    World& bullet = twin.bullet;
    World& ours = twin.ours;
    UnpairedMover mover(ours.broadphase, UnpairedMover::Counts::AtStep);
    std::mt19937 random(17);
    std::uniform_int_distribution<std::size_t> block(0, 63), body(64, 75);
    std::uniform_real_distribution<float> lift(-1.0f, 1.0f), walk(-0.2f, 0.2f);
    std::vector<std::size_t> trail;  // indices of leaves laid and not yet cleared
    const auto liftBlock = [&](const std::size_t i) {
        const btVector3 d(0, lift(random), 0);
        twin.Lift(mover, i, d);
    };
    const auto walkBody = [&](const std::size_t i) {
        const btVector3 d(walk(random), 0, walk(random));
        twin.Walk(mover, i, d);
    };
    const auto lay = [&](const int round) {
        const btVector3 at(2 + static_cast<float>(round % 3), 0.3f, 2 + static_cast<float>(round % 2));
        bullet.Add(at, at + btVector3(0.3f, 0.3f, 0.8f), 1);
        mover.NoteNew(*ours.Add(at, at + btVector3(0.3f, 0.3f, 0.8f), 1));
        trail.push_back(bullet.proxies.size() - 1);
        for (World* w : {&bullet, &ours})  // as a collider enabled in place finds its pairs: no count
            w->broadphase.m_paircache->addOverlappingPair(w->proxies[64 + round % 12], w->proxies.back());
    };
    const auto clear = [&] {
        const std::size_t i = trail.front();
        trail.erase(trail.begin());
        mover.NoteGone(*ours.proxies[i]);
        for (World* w : {&bullet, &ours}) {
            w->broadphase.destroyProxy(w->proxies[i], &w->dispatcher);
            w->proxies[i] = nullptr;
        }
    };
    for (int round = 0; round < 120; ++round) {
        for (int sync = 0; sync < 3; ++sync) {
            if (round == 60 && sync == 1)  // a long pause: the counts taken just before the last move
                for (std::size_t k = 0; k <= UnpairedMover::kMostNoted; ++k) liftBlock(block(random));
            for (int k = 0; k < round % 4; ++k)
                (k % 5 == 4 ? walkBody(body(random)) : liftBlock(block(random)));
            for (std::size_t i = 64; round % 4 == 1 && sync == 2 && i < 76; ++i) walkBody(i);  // many met
            if ((round + sync) % 7 == 3) lay(round);
            if (trail.size() > 4 || (round % 11 == 5 && !trail.empty())) clear();
        }
        mover.Defer();  // the step's own sync
        for (int k = 0; k < round % 5; ++k) liftBlock(block(random));
        ASSERT_TRUE(twin.EndRound(mover, round));
    }
    EXPECT_GT(twin.counted, 20);  // both ways out of Resolve were taken
    EXPECT_GT(twin.skipped, 10);
}

}  // namespace
}  // namespace platform
