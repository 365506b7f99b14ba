#include <gtest/gtest.h>

#include "match/GameController.h"
#include "match/Key.h"
#include "match/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "scenario/LevelScene.h"

namespace scenario {
namespace {

using platform::Vec3;

class LevelEndScenarioTest : public LevelScene {
  protected:
    LevelManager& Level() const { return Checked(LevelManager::Instance.Get()); }
    int Saved(const std::string_view key) const { return engine.Get<platform::Prefs>().GetInt(key, 0); }
    // The build index a win here advances to: the next one after this level's, or the first level after
    // the last one (where the fixture adds a level the campaign leaves out).
    int NextIndex() const {
        const auto& scenes = engine.Get<platform::SceneManager>();
        const int next = scenes.ActiveSceneIndex() + 1;
        return next < scenes.SceneCount() ? next : 1;
    }
    // The pocket excursion of the player from the bottom side: 4 blocks, up to the frame of the return.
    void CapturePocket(const float x) {
        Steer(Vec3::Forward());
        ASSERT_TRUE(RunUntil([&] { return At(*player).x >= x - 0.5f && At(*player).z >= 2.5f; }));
        Steer(Vec3::Right());
        ASSERT_TRUE(RunUntil([&] { return At(*player).x >= x + 1.5f; }));
        Steer(Vec3::Back());
        ASSERT_TRUE(RunUntil([&] { return Tracker(*player).PlayerState() == PlayerState::EnterEdge; }));
    }
};

// The grid's threshold above what is left: the first real capture ends the level, and a second capture
// later on changes nothing, however often the grid reports it.
TEST_F(LevelEndScenarioTest, ARealCaptureUnderTheThresholdEndsTheLevelOnce) {
    grid->blocksCountEnd = 1000;
    player->Active(true);
    CapturePocket(3.0f);  // the frame of the capture decides, with the capture counted
    EXPECT_EQ(Level().LevelEndCalls(), 1);
    EXPECT_EQ(game->Outcome(), LevelOutcome::Won);  // 5 captured against the rival's 0
    EXPECT_EQ(game->CauseName(), "share");
    EXPECT_FALSE(player->IsActive());
    EXPECT_FALSE(rival->IsActive());
    EXPECT_FALSE(Level().Active());

    Level().LevelEnd();  // as a later capture would
    game->PlayerLose(LoseCause::Obstacle);  // and a fall during the win sequence
    RunUntil([] { return false; }, 200);  // well past the 2.5 s sequence
    EXPECT_EQ(game->Outcome(), LevelOutcome::Won);
    EXPECT_EQ(game->CauseName(), "share");  // the ignored reports change nothing
    EXPECT_EQ(game->WinCalls(), 1);
    EXPECT_EQ(game->LoseCalls(), 1);
    EXPECT_EQ(Saved(Key::NextLevel), NextIndex());  // advanced once
    EXPECT_EQ(Saved(Key::LevelUI), 2);
    EXPECT_EQ(game->NextLevel(), NextIndex());
}

// Key A stops game time and with it the win sequence; S lets it go on. The advance is stored 1.5 s of game
// time after the report, whatever the frames in between.
TEST_F(LevelEndScenarioTest, KeyAHaltsTheWinSequenceUntilS) {
    game->PlayerWin(WinCause::Skip);
    RunUntil([] { return false; }, 40);  // past 0.5 s: the dance has started
    input->KeyDown(platform::Key::A);
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(engine.time().TimeScale(), 0.0f);
    EXPECT_EQ(Saved(Key::NextLevel), 0);
    input->KeyDown(platform::Key::S);
    engine.Step();
    EXPECT_EQ(engine.time().TimeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Saved(Key::NextLevel) == NextIndex(); }, 200));
}

TEST_F(LevelEndScenarioTest, EqualCountsWin) {
    Level().LevelEnd();  // 0 against 0: a tie is the player's
    engine.Step();
    EXPECT_EQ(game->Outcome(), LevelOutcome::Won);
}

// The capture that ends the level counts toward it: the rival's first capture loses the level for a
// player who has captured nothing.
TEST_F(LevelEndScenarioTest, TheRivalCapturingFirstLosesTheLevel) {
    grid->blocksCountEnd = 1000;
    rival->Active(true);
    ASSERT_TRUE(RunUntil([&] { return rival->BlocksCount() > 0 || !rival->gameObject().ActiveSelf(); }, 6000));
    ASSERT_GT(rival->BlocksCount(), 0);
    EXPECT_EQ(game->Outcome(), LevelOutcome::Lost);
    EXPECT_EQ(game->CauseName(), "share");
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(Saved(Key::NextLevel), 0);  // a loss stores nothing
}

TEST_F(LevelEndScenarioTest, TheBarsFollowTheSharesTenPercentAFrameAndStopAtTheEnd) {
    platform::Image& bar = Checked(Level().playerBar.Get());
    grid->blocksCountEnd = 0;
    player->Active(true);
    CapturePocket(3.0f);
    engine.Step();
    const float target = 5.0f / 165.0f;  // the pocket and the block under its mouth
    EXPECT_NEAR(Level().playerFill, target, 1e-6f);
    float before = bar.fillAmount;
    engine.Step();
    EXPECT_NEAR(bar.fillAmount, before + (target - before) * 0.1f, 1e-6f);
    Level().LevelEnd();
    engine.Step();
    before = bar.fillAmount;
    engine.RunFrames(5);
    EXPECT_EQ(bar.fillAmount, before);
}

TEST_F(LevelEndScenarioTest, AnObstacleThePlayerRunsIntoMakesItFallAndLose) {
    engine.Construct([&] {  // fields set before the creation calls, as a scene file sets them
        platform::SceneObject& crate = engine.CreateObject("Crate");
        crate.SetTag("obstacle");
        crate.transform().SetPosition({5, 0.5f, 0});
        crate.AddComponent<platform::BoxCollider>();
        crate.AddComponent<platform::Rigidbody>().isKinematic = true;
    });
    player->Active(true);
    ASSERT_TRUE(RunUntil([&] { return !player->IsActive(); }, 200));
    EXPECT_LT(At(*player).x, 5.0f);
    engine.Step();  // the animator evaluates the trigger in its late update
    EXPECT_EQ(Checked(Movement(*player).animator.Get()).GetCurrentAnimatorStateInfo(0).name, "Fall");
    EXPECT_EQ(game->Outcome(), LevelOutcome::Lost);
    EXPECT_EQ(game->CauseName(), "obstacle");
    EXPECT_TRUE(player->gameObject().ActiveSelf());  // it stays where it fell
}

}  // namespace
}  // namespace scenario
