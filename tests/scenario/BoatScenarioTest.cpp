#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "obstacles/Boat.h"
#include "obstacles/BoatsManager.h"
#include "platform/render/ParticleEffect.h"
#include "scenario/LevelScene.h"
#include "tiles/BlocksManager.h"
#include "tween/PositionAnimation.h"
#include "tween/RotationTween.h"

namespace scenario {
namespace {

using platform::Vec3;

float Yaw(const Boat& boat) { return boat.transform().EulerAngles().y; }

// The boat level: boat 0 stands on the block (4, 1), inside the pocket that the first excursion cuts
// off the bottom side; boat 1 stands on (5, 8), the middle of the board; water lies under the board.
class BoatScenarioTest : public LevelScene {
  protected:
    BoatScenarioTest() : LevelScene("LevelBoats") {
        const std::vector<Boat*> all = engine.FindObjectsOfType<Boat>();
        EXPECT_EQ(all.size(), 2u);
        near = all.empty() ? nullptr : all.front();
        middle = all.size() < 2 ? nullptr : all[1];
    }

    // Forward at x = 3 up to z = 3, right to x = 5, back down to the bottom side.
    void RunPocketExcursion() {
        player->Active(true);
        Steer(Vec3::Forward());
        ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 2.5f; }));
        Steer(Vec3::Right());
        ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 4.5f; }));
        Steer(Vec3::Back());
        ASSERT_TRUE(RunUntil([&] { return Tracker(*player).PlayerState() != PlayerState::ExitEdge; }));
    }
    // What the area tracker does with a captured piece: its free blocks out of the grid, noted as the
    // capturer's, then the sweep.
    void Capture(const std::vector<Vec3>& piece, const PlayerColor by = PlayerColor::Blue) {
        const GridVertices taken = grid->GetVertcisInsideShape(piece);
        grid->NoteCapture(taken, by);
        Checked(BlocksManager::Instance.Get()).FillErea(taken, by);
    }
    static void ExpectAfloatAnimations(const Boat& boat) {
        EXPECT_TRUE(Checked(boat.waveAnimation.Get()).Enabled());
        EXPECT_TRUE(Checked(boat.fan.Get()).Enabled());
        EXPECT_GE(Checked(boat.fanEffect.Get()).BurstsPlayed(), 1);
    }

    Boat* near = nullptr;
    Boat* middle = nullptr;
};

TEST_F(BoatScenarioTest, BoatsStandOnTheBoardWithTheirAnimationsOff) {
    EXPECT_EQ(Checked(BoatsManager::Instance.Get()).boats.size(), 2u);
    for (const Boat* boat : {near, middle}) {
        EXPECT_FALSE(Checked(boat).IsOnWater());
        EXPECT_FALSE(boat->ISReleased());
        EXPECT_FALSE(Checked(boat->waveAnimation.Get()).Enabled());
        EXPECT_FALSE(Checked(boat->fan.Get()).Enabled());
        EXPECT_EQ(Checked(boat->fanEffect.Get()).BurstsPlayed(), 0);
    }
    engine.RunFrames(60);
    EXPECT_NEAR(Checked(near).transform().Position().y, 0.25f, 0.03f);  // resting on its block
}

// Boat 0 is freed by a real excursion, drops onto the water and finds open water at once (−X−Z, its
// first free direction: −X meets the blocks of row z = 1). Boat 1 is freed into a hole in the middle,
// hemmed in on every side, and sails +X only when a later capture opens that lane and its sweep's end
// refreshes the boats: that last boat to sail wins the level, once.
TEST_F(BoatScenarioTest, FreedBoatsSailAndTheLastToSailWinsTheLevelOnce) {
    Boat& first = Checked(near);
    Boat& last = Checked(middle);
    RunPocketExcursion();
    ASSERT_TRUE(RunUntil([&] { return first.IsOnWater(); }, 120));
    EXPECT_LT(first.transform().Position().y, -0.3f);  // dropped through its hole
    ExpectAfloatAnimations(first);
    ASSERT_TRUE(first.ISReleased());
    EXPECT_TRUE(platform::ApproxEqual(first.moveDirection, Vec3{-3, 0, -3} * std::sqrt(0.5f)));
    EXPECT_EQ(game->WinCalls(), 0);  // the middle boat still stands
    const Vec3 sailFrom = first.transform().Position();
    engine.RunFrames(65);  // the turn takes a second
    EXPECT_NEAR(Yaw(first), 225.0f, 0.5f);
    EXPECT_GT(platform::Distance(first.transform().Position(), sailFrom), 3.0f);

    Capture({{4, 0, 7}, {6, 0, 7}, {6, 0, 9}, {4, 0, 9}});
    ASSERT_TRUE(RunUntil([&] { return last.IsOnWater(); }, 120));
    ExpectAfloatAnimations(last);
    EXPECT_FALSE(last.ISReleased());  // every direction meets blocks
    engine.RunFrames(30);
    EXPECT_FALSE(last.ISReleased());  // the sweep's refresh found it hemmed in still
    EXPECT_EQ(game->WinCalls(), 0);

    Capture({{5.6f, 0, 7.6f}, {10.6f, 0, 7.6f}, {10.6f, 0, 8.4f}, {5.6f, 0, 8.4f}});  // the lane x = 6..10
    EXPECT_FALSE(last.ISReleased());  // retried only at the sweep's end
    ASSERT_TRUE(RunUntil([&] { return last.ISReleased(); }, 120));
    EXPECT_TRUE(platform::ApproxEqual(last.moveDirection, Vec3{3, 0, 0}));
    EXPECT_EQ(game->WinCalls(), 1);
    EXPECT_EQ(game->CauseName(), "boats");
    engine.RunFrames(30);  // half of the one-second turn
    EXPECT_GT(Yaw(last), 10.0f);
    EXPECT_LT(Yaw(last), 80.0f);
    engine.RunFrames(35);
    EXPECT_NEAR(Yaw(last), 90.0f, 0.5f);

    // Sailing is final: another touch of the water, another search or a capture's refresh win nothing.
    const Vec3 direction = last.moveDirection;
    platform::Contact water;
    water.otherTag = "water";
    last.OnCollisionEnter(water);
    last.SetSail();
    Capture({{0, 0, 10}, {1, 0, 10}, {1, 0, 11}});
    engine.RunFrames(60);
    EXPECT_EQ(last.moveDirection, direction);
    EXPECT_EQ(game->WinCalls(), 1);
    EXPECT_EQ(game->LoseCalls(), 0);
}

// The rival's capture frees boat 0: it sails like any other, but once the player has freed the last one
// too, the boats win nothing: the player did not free them all.
TEST_F(BoatScenarioTest, ABoatTheRivalFreedLeavesTheBoatsWinToNobody) {
    Boat& first = Checked(near);
    Boat& last = Checked(middle);
    Capture({{3.5f, 0, 0.5f}, {4.5f, 0, 0.5f}, {4.5f, 0, 1.5f}, {3.5f, 0, 1.5f}}, PlayerColor::Red);
    ASSERT_TRUE(RunUntil([&] { return first.ISReleased(); }, 120));
    EXPECT_EQ(first.FreedBy(), PlayerColor::Red);

    Capture({{4, 0, 7}, {6, 0, 7}, {6, 0, 9}, {4, 0, 9}});
    Capture({{5.6f, 0, 7.6f}, {10.6f, 0, 7.6f}, {10.6f, 0, 8.4f}, {5.6f, 0, 8.4f}});
    ASSERT_TRUE(RunUntil([&] { return last.ISReleased(); }, 240));
    EXPECT_EQ(last.FreedBy(), PlayerColor::Blue);
    engine.RunFrames(30);
    EXPECT_EQ(game->WinCalls(), 0);
    EXPECT_EQ(game->Outcome(), LevelOutcome::None);
}

// A freed boat can slide far over the board before it drops (off its side, say): who freed it is read
// where it stood, not where it lands.
TEST_F(BoatScenarioTest, ABoatThatSlidesOffBeforeItLandsIsStillTheFreeingCapturesBoat) {
    Boat& first = Checked(near);
    Capture({{3.5f, 0, 0.5f}, {4.5f, 0, 0.5f}, {4.5f, 0, 1.5f}, {3.5f, 0, 1.5f}}, PlayerColor::Red);
    engine.RunFrames(2);
    const Vec3 at = first.transform().Position();
    first.transform().SetPosition({-3.6f, at.y, at.z});  // beyond the board's left side, over the water
    ASSERT_TRUE(RunUntil([&] { return first.IsOnWater(); }, 240));
    EXPECT_EQ(first.FreedBy(), PlayerColor::Red);
}

}  // namespace
}  // namespace scenario
