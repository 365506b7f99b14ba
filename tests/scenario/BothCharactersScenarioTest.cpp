#include <gtest/gtest.h>

#include "match/GameController.h"
#include "scenario/LevelScene.h"

namespace scenario {
namespace {

using platform::Vec3;

// Both characters moving and tracking at once on the first level. The rival's movement and tracker are
// switched on directly and steered by hand (its own drag cycle stays off), so that both excursions can be
// timed to the frame.
class BothCharactersScenarioTest : public LevelScene {
  protected:
    BothCharactersScenarioTest() {
        player->Active(true);
        Movement(*rival).Active(true);
        Tracker(*rival).Active(true);
    }
    void SteerRival(const Vec3& d) { Movement(*rival).MovementInputControll(d.x, d.z); }
    bool Returned(const Character& c) const { return Tracker(c).PlayerState() == PlayerState::EnterEdge; }
};

// The player cuts a pocket off the bottom side while the rival cuts one off the top side; both reach the
// outline in the same frame, and the second split runs on the outline the first one left.
TEST_F(BothCharactersScenarioTest, BothReturnInTheSameFrameAndBothCapture) {
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 2.5f; }));
    Steer(Vec3::Forward());  // the player turns up at (3, 0), the rival down at (7, 14): mirror images
    SteerRival(Vec3::Back());
    ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 2.5f; }));
    Steer(Vec3::Right());
    SteerRival(Vec3::Left());
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 4.5f; }));
    Steer(Vec3::Back());
    SteerRival(Vec3::Forward());
    ASSERT_TRUE(RunUntil([&] { return Returned(*player) || Returned(*rival); }));
    EXPECT_TRUE(Returned(*player));
    EXPECT_TRUE(Returned(*rival));  // the same frame
    EXPECT_EQ(player->BlocksCount(), 5);  // the pocket and the block under its mouth
    EXPECT_GT(rival->BlocksCount(), 0);  // the mirror pocket; blocks on its sides count by the board's rule
    EXPECT_EQ(grid->ActiveBlocksCount(), 165 - 5 - rival->BlocksCount());
    EXPECT_EQ(edges->points.size(), 4u + 5u + 5u);  // each pocket adds its five corners
    EXPECT_EQ(game->Outcome(), LevelOutcome::None);
}

// The rival cuts its pocket while the player is still out on a longer excursion; the player's return
// then splits the outline the rival's capture changed.
TEST_F(BothCharactersScenarioTest, TheRivalCapturesWhileThePlayerIsOut) {
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 2.5f; }));
    Steer(Vec3::Forward());
    SteerRival(Vec3::Back());
    ASSERT_TRUE(RunUntil([&] { return At(*rival).z <= 11.5f; }));
    SteerRival(Vec3::Left());
    ASSERT_TRUE(RunUntil([&] { return At(*rival).x <= 5.5f; }));
    SteerRival(Vec3::Forward());
    ASSERT_TRUE(RunUntil([&] { return Returned(*rival); }));
    EXPECT_EQ(Tracker(*player).PlayerState(), PlayerState::ExitEdge);  // still out
    const int rivals = rival->BlocksCount();
    EXPECT_GT(rivals, 0);
    EXPECT_EQ(edges->points.size(), 9u);

    ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 6.5f; }));
    Steer(Vec3::Right());
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 4.5f; }));
    Steer(Vec3::Back());
    ASSERT_TRUE(RunUntil([&] { return Returned(*player); }));
    EXPECT_GT(player->BlocksCount(), 4);
    EXPECT_EQ(grid->ActiveBlocksCount(), 165 - rivals - player->BlocksCount());
    EXPECT_EQ(edges->points.size(), 14u);
}

// The rival runs down x = 7 from the top side; the player runs up the same line from the bottom side and
// touches the rival's trail: the rival's excursion is cancelled and captures nothing.
TEST_F(BothCharactersScenarioTest, ThePlayerTouchingTheRivalsTrailCancelsTheRivalsExcursion) {
    SteerRival(Vec3::Back());  // down at (7, 14)
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 6.5f; }));
    Steer(Vec3::Forward());  // up at (7, 0)
    MovmenetPath& rivalTrail = Trail(*rival);
    ASSERT_TRUE(RunUntil([&] { return !rivalTrail.PathParts().empty(); }));
    ASSERT_TRUE(RunUntil([&] { return rivalTrail.PathParts().empty(); }, 300));
    EXPECT_EQ(Tracker(*rival).PlayerState(), PlayerState::OnEdge);
    EXPECT_TRUE(Tracker(*rival).MovmentPath().empty());
    EXPECT_LT(At(*player).z, At(*rival).z);  // cancelled on the touch, before they met
    engine.RunFrames(120);
    EXPECT_EQ(rival->BlocksCount(), 0);
}

}  // namespace
}  // namespace scenario
