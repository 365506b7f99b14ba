#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "obstacles/Ball.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "scenario/LevelScene.h"

namespace scenario {
namespace {

using platform::Vec3;

constexpr float kRollHeight = 0.6f;  // the level's balls roll at this height

float HeadingOf(const Vec3& p) { return std::atan2(p.z, p.x) * 57.29578f; }
float AngleBetween(const float a, const float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// The ball level: two balls rolling on the first level's board, "edge" triggers 0.3 outside its sides.
class BallScenarioTest : public LevelScene {
  protected:
    BallScenarioTest() : LevelScene("LevelBall") {
        balls = engine.FindObjectsOfType<Ball>();
        EXPECT_EQ(balls.size(), 2u);
    }
    Ball& First() const { return Checked(balls.empty() ? nullptr : balls.front()); }
    Ball& Second() const { return Checked(balls.size() < 2 ? nullptr : balls[1]); }

    // Puts a ball at (x, z) on its rolling height, heading toward `degrees` (from +X toward +Z).
    static void Roll(Ball& ball, const float x, const float z, const float degrees, const float speed = 3.0f) {
        ball.transform().SetPosition({x, kRollHeight, z});
        ball.hieght = kRollHeight;
        const float radians = degrees / 57.29578f;
        ball.randomPoint = Vec3{std::cos(radians), 0, std::sin(radians)} * Ball::kHeadingRadius;
        ball.speed = speed;
    }
    static void Park(Ball& ball, const float x, const float z) { Roll(ball, x, z, 0.0f, 0.0f); }

    std::vector<Ball*> balls;
};

TEST_F(BallScenarioTest, TheLevelsBallsRollAtTheirStartHeightAndAreObstacles) {
    for (const Ball* ball : balls) {
        EXPECT_EQ(ball->gameObject().Tag(), "obstacle");
        EXPECT_EQ(ball->hieght, kRollHeight);
        EXPECT_NEAR(ball->randomPoint.Length(), 3.0f, 1e-5f);
        EXPECT_NE(ball->effet, nullptr);
        EXPECT_NE(ball->body.Get(), nullptr);
    }
    const Vec3 before = First().transform().Position();
    engine.RunFrames(30);
    EXPECT_NEAR(platform::Distance(before, First().transform().Position()), 3.0f * 0.5f, 0.05f);
}

struct Hit {
    float frameDelta;
    float speed;
    bool playerRuns;  // up the board at x = 3 toward the ball, rather than standing in play inside the board
};

void PrintTo(const Hit& c, std::ostream* os) { *os << "dt " << c.frameDelta << ", speed " << c.speed << (c.playerRuns ? ", player running" : ", player standing"); }

class BallHitTest : public BallScenarioTest, public ::testing::WithParamInterface<Hit> {};

// A ball rolls head-on into the player: the player falls where it stands, out of play, and the level is
// lost once. Nothing stops the ball, yet it never skips past the player, even at ten frames a second.
TEST_P(BallHitTest, ThePlayerHitByABallFallsAndLoses) {
    const Hit hit = GetParam();
    engine.SetFrameDelta(hit.frameDelta);
    Park(Second(), 8, 12);
    if (hit.playerRuns) {
        Park(First(), 3, 12);
        player->Active(true);
        Steer(Vec3::Forward());  // queued now, taken at (3, 0)
        ASSERT_TRUE(RunUntil([&] { return At(*player).z > 0.0f; }, 200));
        ASSERT_EQ(At(*player).x, 3.0f);
        Roll(First(), 3, 12, -90.0f, hit.speed);
    } else {
        player->transform().SetPosition({5, 0, 7});
        Movement(*player).speed = 0.0f;  // in play, standing
        player->Active(true);
        Roll(First(), 9, 7, 180.0f, hit.speed);
    }
    ASSERT_TRUE(RunUntil([&] { return game->LoseCalls() > 0; }, static_cast<int>(8.0f / hit.frameDelta)));
    // Caught while the two spheres (0.35 each) overlap, not after the ball skipped through the player.
    const Vec3 apart = First().transform().Position() - At(*player);
    EXPECT_LT(std::hypot(apart.x, apart.z), 0.7f);
    EXPECT_FALSE(player->IsActive());
    EXPECT_TRUE(player->gameObject().ActiveSelf());  // falls where it stands, no death effect
    EXPECT_EQ(Checked(Movement(*player).animator.Get()).GetCurrentAnimatorStateInfo(0).name, "Fall");
    engine.RunFrames(30);
    EXPECT_EQ(game->LoseCalls(), 1);
    EXPECT_EQ(game->WinCalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, BallHitTest,
                         ::testing::Values(Hit{1.0f / 60, 3, false}, Hit{0.1f, 3, false}, Hit{0.1f, 6, false},
                                           Hit{0.1f, 20, false}, Hit{1.0f / 60, 3, true}, Hit{0.1f, 6, true},
                                           Hit{0.1f, 20, true}));

// Before play the player's character stands out of play on the menu while the balls already roll: one
// rolling into it there is no loss (nothing the player could have done), and the level starts as ever.
TEST_F(BallScenarioTest, ABallTouchingThePlayerBeforePlayEndsNothing) {
    Park(Second(), 8, 12);
    player->transform().SetPosition({5, 0, 7});
    Roll(First(), 9, 7, 180.0f);
    ASSERT_TRUE(RunUntil([&] { return First().transform().Position().x < At(*player).x - 1.0f; }, 200));
    engine.RunFrames(90);  // past the lose sequence's second
    EXPECT_EQ(game->LoseCalls(), 0);
    EXPECT_EQ(game->Outcome(), LevelOutcome::None);
    EXPECT_NE(Checked(Movement(*player).animator.Get()).GetCurrentAnimatorStateInfo(0).name, "Fall");
    game->StartTheGame();
    EXPECT_TRUE(player->IsActive());
}

// The player cuts off the board's right strip (x = 7 to 10) with a ball parked in it: at its next ground
// check none of its eight rays finds a block, and it vanishes with its effect where it stood.
TEST_F(BallScenarioTest, ABallWhoseGroundIsCapturedVanishesWithItsEffect) {
    rival->transform().SetPosition({2, 0, 14});  // out of the strip
    Park(First(), 8.6f, 7);
    Park(Second(), 1, 10);
    engine.RunFrames(60);
    ASSERT_TRUE(First().gameObject().ActiveSelf());  // standing on blocks through many checks
    player->Active(true);
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 5.5f; }));
    Steer(Vec3::Forward());  // taken at (6, 0), up to the top side
    ASSERT_TRUE(RunUntil([&] { return Tracker(*player).PlayerState() == PlayerState::EnterEdge; }));
    const int frames = static_cast<int>((First().checkLoseDelay + 0.05f) * 60) + 1;
    ASSERT_TRUE(RunUntil([&] { return !First().gameObject().ActiveSelf(); }, frames));
    const auto effects = engine.FindObjectsOfType<platform::ParticleEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(platform::ApproxEqual(effects[0]->transform().Position(), Vec3{8.6f, kRollHeight, 7}));
    EXPECT_TRUE(Second().gameObject().ActiveSelf());
    EXPECT_TRUE(rival->gameObject().ActiveSelf());
}

struct Wall {
    const char* name;
    float x, z;         // where the ball starts
    float toward;       // its heading into the wall
    float awayFromWall;  // the wall's normal, toward the board
};

void PrintTo(const Wall& c, std::ostream* os) { *os << c.name; }

class BallBounceTest : public BallScenarioTest, public ::testing::WithParamInterface<Wall> {};

// Touching an "edge" trigger turns the ball within ±45° of the normal pointing from the trigger to it.
TEST_P(BallBounceTest, AnEdgeTriggerTurnsTheBallAwayWithinFortyFiveDegrees) {
    const Wall wall = GetParam();
    Park(Second(), 2, 10);
    for (int run = 0; run < 4; ++run) {  // several draws of the new heading
        Roll(First(), wall.x, wall.z, wall.toward);
        const Vec3 aimed = First().randomPoint;
        ASSERT_TRUE(RunUntil([&] { return !(First().randomPoint == aimed); }, 120)) << wall.name;
        EXPECT_LE(AngleBetween(HeadingOf(First().randomPoint), wall.awayFromWall), 45.0f + 1e-3f) << wall.name;
        EXPECT_EQ(First().randomPoint.y, kRollHeight);
        EXPECT_NEAR(std::hypot(First().randomPoint.x, First().randomPoint.z), 3.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, BallBounceTest,
                         ::testing::Values(Wall{"left", 0.5f, 7, 180, 0}, Wall{"right", 9.5f, 7, 0, 180},
                                           Wall{"bottom", 5, 0.5f, -90, 90}, Wall{"top", 5, 13.5f, 90, -90}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BallScenarioTest, ATriggerOfAnotherTagChangesNothing) {
    Park(Second(), 2, 10);
    Roll(First(), 5, 7, 0);
    platform::SceneObject& other = engine.CreateObject("untagged trigger");
    other.SetLayer(engine.settings().NameToLayer("Ignore Raycast"));
    other.transform().SetPosition({6.5f, kRollHeight, 7});
    auto& box = other.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    const Vec3 aimed = First().randomPoint;
    ASSERT_TRUE(RunUntil([&] { return First().transform().Position().x > 7.5f; }, 120));
    EXPECT_EQ(First().randomPoint, aimed);
}

struct Roaming {
    float frameDelta;
    float speed;
};

void PrintTo(const Roaming& c, std::ostream* os) { *os << "dt " << c.frameDelta << ", speed " << c.speed; }

class BallRoamingTest : public BallScenarioTest, public ::testing::WithParamInterface<Roaming> {};

// Forty seconds of bouncing around the board: the balls keep their height and never leave through the
// edge triggers, however long the frames.
TEST_P(BallRoamingTest, BallsStayOnTheBoardAtTheirHeight) {
    const Roaming roaming = GetParam();
    engine.SetFrameDelta(roaming.frameDelta);
    Roll(First(), 5, 7, 30, roaming.speed);
    Roll(Second(), 3, 10, 200, roaming.speed);
    rival->gameObject().SetActive(false);  // the balls pass the standing characters freely otherwise
    player->gameObject().SetActive(false);
    int bounces = 0;
    Vec3 heading = First().randomPoint;
    for (int frame = 0; frame < static_cast<int>(40.0f / roaming.frameDelta); ++frame) {
        engine.Step();
        for (const Ball* ball : balls) {
            const Vec3 p = ball->transform().Position();
            ASSERT_EQ(p.y, kRollHeight);
            ASSERT_TRUE(p.x > -1 && p.x < 11 && p.z > -1 && p.z < 15) << p.x << ", " << p.z << " frame " << frame;
            ASSERT_TRUE(ball->gameObject().ActiveSelf());
        }
        if (!(First().randomPoint == heading)) ++bounces, heading = First().randomPoint;
    }
    EXPECT_GE(bounces, 4);
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, BallRoamingTest,
                         ::testing::Values(Roaming{1.0f / 60, 3}, Roaming{0.1f, 3}, Roaming{0.1f, 20}));

}  // namespace
}  // namespace scenario
