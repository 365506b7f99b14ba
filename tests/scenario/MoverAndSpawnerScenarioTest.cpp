#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "obstacles/Bullet.h"
#include "obstacles/BulletsSpawner.h"
#include "obstacles/CirclesSpawner.h"
#include "obstacles/ObstacleMoving.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenario/LevelScene.h"
#include "tiles/Pool.h"

namespace scenario {
namespace {

using platform::Vec3;

// The movers' level: mover 0 slides along x = 3 from z = 5 at 2 units a second, mover 1 along x = 7
// from z = 9 at 3; "edge" triggers lie 0.3 outside the board's sides.
class MoverScenarioTest : public LevelScene, public ::testing::WithParamInterface<float> {
  protected:
    MoverScenarioTest() : LevelScene("LevelMovers") {
        movers = engine.FindObjectsOfType<ObstacleMoving>();
        EXPECT_EQ(movers.size(), 2u);
    }
    std::vector<ObstacleMoving*> movers;
};

// Thirty seconds back and forth, at sixty and at ten frames a second: each mover reverses at both "edge"
// triggers, at once and at the same speed, and never passes through one.
TEST_P(MoverScenarioTest, MoversReverseAtTheEdgeTriggersAndRetraceTheirPath) {
    engine.SetFrameDelta(GetParam());
    player->gameObject().SetActive(false);  // out of the movers' way
    rival->gameObject().SetActive(false);
    for (const ObstacleMoving* mover : movers) EXPECT_EQ(mover->direction, Vec3::Forward());
    std::vector<int> reversals(movers.size(), 0);
    std::vector<Vec3> last(movers.size()), lastDirection(movers.size());
    for (std::size_t i = 0; i < movers.size(); ++i) {
        last[i] = movers[i]->transform().Position();
        lastDirection[i] = movers[i]->direction;
    }
    for (int frame = 0; frame < static_cast<int>(30.0f / GetParam()); ++frame) {
        engine.Step();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const ObstacleMoving& mover = *movers[i];
            const Vec3 p = mover.transform().Position();
            ASSERT_EQ(p.x, last[i].x);  // along Z only
            ASSERT_EQ(p.y, last[i].y);
            ASSERT_GT(p.z, -0.3f) << "mover " << i << " frame " << frame;  // the triggers' inner faces
            ASSERT_LT(p.z, 14.3f) << "mover " << i << " frame " << frame;
            if (!(mover.direction == lastDirection[i])) {
                ASSERT_EQ(mover.direction, -lastDirection[i]);
                ++reversals[i];
                // Reversed at the end it reached: near the bottom trigger heading back up, and so on.
                EXPECT_EQ(mover.direction.z > 0, p.z < 7.0f) << "mover " << i;
            }
            last[i] = p;
            lastDirection[i] = mover.direction;
        }
    }
    // 2 and 3 units a second over 30 s along a 13.8-unit run: 4 and 6 ends at least.
    EXPECT_GE(reversals[0], 4);
    EXPECT_GE(reversals[1], 6);
}

// A mover sliding into the standing player makes it fall: the step-wise move never skips past it.
TEST_P(MoverScenarioTest, AMoverHittingThePlayerMakesItFallAndLose) {
    engine.SetFrameDelta(GetParam());
    player->transform().SetPosition({3, 0, 10});  // ahead of mover 0
    Movement(*player).speed = 0.0f;                // in play, standing
    player->Active(true);
    ASSERT_TRUE(RunUntil([&] { return game->LoseCalls() > 0; }, static_cast<int>(6.0f / GetParam())));
    EXPECT_LT(std::fabs(movers[0]->transform().Position().z - 10.0f), 0.4f + 0.35f + 0.05f);
    EXPECT_FALSE(player->IsActive());
    EXPECT_EQ(Checked(Movement(*player).animator.Get()).GetCurrentAnimatorStateInfo(0).name, "Fall");
    engine.RunFrames(20);
    EXPECT_EQ(game->LoseCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, MoverScenarioTest, ::testing::Values(1.0f / 60, 0.1f));

// The spawners' level: a bullet spawner and a circle spawner, each with a pool of one copy, every 3 s.
class SpawnerScenarioTest : public LevelScene {
  protected:
    SpawnerScenarioTest() : LevelScene("LevelSpawners") {}
    float Now() const { return engine.time().GameTime(); }
};

// Fired 3 s after start from (0, −2, 0) at 3 units a second, back in the pool at 5.5 s (at rest,
// 7.5 units up), and the same copy is fired again at 6 s.
TEST_F(SpawnerScenarioTest, ABulletIsFiredRisesAndReturnsToItsPoolOnTime) {
    const BulletsSpawner& spawner = Checked(One<BulletsSpawner>());
    Pool& pool = Checked(spawner.pool.Get());
    ASSERT_EQ(pool.queue.size(), 1u);
    Bullet& bullet = Checked(dynamic_cast<Bullet*>(pool.queue.front().Get()));
    const platform::Rigidbody2D& body = Checked(bullet.rb2D.Get());
    constexpr float kFrame = 1.0f / 60;
    const float started = Now() - 10 * kFrame;  // the fixture ran ten frames; the spawner started in the first

    ASSERT_TRUE(RunUntil([&] { return bullet.gameObject().ActiveSelf(); }, 400));
    EXPECT_NEAR(Now() - started, 3.0f, 2 * kFrame);
    EXPECT_EQ(bullet.transform().Position(), (Vec3{0, -2, 0}));
    EXPECT_EQ(body.Velocity(), (platform::Vec2{0, 3}));
    EXPECT_EQ(spawner.spawnedObj.Get(), &bullet);
    EXPECT_EQ(pool.activeObjects(), 1);

    float top = -2.0f;
    ASSERT_TRUE(RunUntil([&] {
        if (bullet.gameObject().ActiveSelf()) top = bullet.transform().Position().y;
        return !bullet.gameObject().ActiveSelf();
    }, 400));
    EXPECT_NEAR(Now() - started, 5.5f, 2 * kFrame);
    EXPECT_NEAR(top, 5.5f, 0.1f);
    EXPECT_EQ(body.Velocity(), (platform::Vec2{0, 0}));
    EXPECT_EQ(pool.activeObjects(), 0);
    ASSERT_EQ(pool.queue.size(), 1u);
    EXPECT_EQ(pool.queue.front().Get(), &bullet);

    ASSERT_TRUE(RunUntil([&] { return bullet.gameObject().ActiveSelf(); }, 400));
    EXPECT_NEAR(Now() - started, 6.0f, 2 * kFrame);
    EXPECT_EQ(bullet.transform().Position(), (Vec3{0, -2, 0}));
}

TEST_F(SpawnerScenarioTest, CirclesAppearInTheirRectangleForASecond) {
    const CirclesSpawner& spawner = Checked(One<CirclesSpawner>());
    const Pool& pool = Checked(spawner.pool.Get());
    int shown = 0;
    bool wasActive = false;
    float shownAt = 0.0f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.Step();
        const PoolObject* circle = spawner.spawnedObj.Get();
        const bool active = circle && circle->gameObject().ActiveSelf();
        if (active && !wasActive) {
            ++shown;
            shownAt = engine.time().GameTime();
            const Vec3 p = circle->transform().Position();
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_LE(std::fabs(p.x), 3.0f);
            EXPECT_LE(std::fabs(p.y), 4.0f);
        }
        if (!active && wasActive) {
            EXPECT_NEAR(engine.time().GameTime() - shownAt, 1.0f, 2.0f / 60);
        }
        wasActive = active;
    }
    EXPECT_EQ(shown, 6);  // at 3, 6, ... 18 s
    EXPECT_LE(pool.activeObjects(), 1);
}

}  // namespace
}  // namespace scenario
