#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "capture/Geometry.h"
#include "characters/PathPart.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "scenario/LevelScene.h"
#include "tiles/Pool.h"

namespace scenario {
namespace {

using platform::Vec3;
using Points = std::vector<std::pair<int, int>>;

// The outline as (x, z) pairs, each within 0.01 of the expected grid value or 0.2 off the grid where
// the tracker recorded a position between two grid points.
void ExpectOutline(const EdgeManager_2& edges, const std::vector<std::pair<float, float>>& expected) {
    ASSERT_EQ(edges.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(edges.points[i].x, expected[i].first, 1e-4f) << "point " << i;
        EXPECT_NEAR(edges.points[i].z, expected[i].second, 1e-4f) << "point " << i;
        EXPECT_EQ(edges.points[i].y, 0.0f);
    }
}

const std::vector<std::pair<float, float>> kStartOutline{{0, 0}, {10, 0}, {10, 14}, {0, 14}};

class LevelScenarioTest : public LevelScene {
  protected:
    // The player's excursion from the bottom side: forward at x = 3 up to z = 3, right to x = 5, back
    // down to the bottom side. Stops in the frame of the return.
    void RunPocketExcursion() {
        player->Active(true);
        Steer(Vec3::Forward());  // taken at (3, 0)
        ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 2.5f; }));
        Steer(Vec3::Right());  // taken at (3, 3)
        ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 4.5f; }));
        Steer(Vec3::Back());  // taken at (5, 3)
        ASSERT_TRUE(RunUntil([&] { return Tracker(*player).PlayerState() != PlayerState::ExitEdge; }));
    }
    int ActiveBlockObjects() const {
        return static_cast<int>(std::count_if(blocks.begin(), blocks.end(),
                                              [](const Block* b) { return b->gameObject().ActiveSelf(); }));
    }
};

TEST_F(LevelScenarioTest, TheSceneWiresEachCharacterToItsOwnPartsAndColour) {
    for (const auto& [c, colour, tag, start] :
         {std::tuple{static_cast<Character*>(player), PlayerColor::Blue, "Player", Vec3{2, 2, 0}},
          std::tuple{static_cast<Character*>(rival), PlayerColor::Red, "Enemy", Vec3{8, 2, 14}}}) {
        EXPECT_EQ(c->gameObject().Tag(), tag);
        EXPECT_FALSE(c->IsActive());  // both stand until play starts
        EXPECT_EQ(Tracker(*c).player, colour);
        EXPECT_EQ(Tracker(*c).rayPosition, start);
        EXPECT_TRUE(Tracker(*c).HasHitedEdge());  // the start ray found the outline
        MovmenetPath& trail = Trail(*c);
        EXPECT_EQ(trail.color, colour);
        EXPECT_EQ(trail.player, &c->transform());
        ASSERT_NE(trail.pool.Get(), nullptr);
        EXPECT_EQ(Checked(trail.pool.Get()).gameObject().Name(),
                  std::string(tag == std::string("Player") ? "Player" : "Rival") + " Trail Pool");
        EXPECT_NE(trail.line.Get(), nullptr);
        EXPECT_NE(c->deadEffect, nullptr);
    }
    EXPECT_NE(Trail(*player).pool.Get(), Trail(*rival).pool.Get());
    EXPECT_EQ(grid->blocksCountEnd, 24);
    EXPECT_EQ(edges->lines.size(), 4u);
    ASSERT_NE(player->winEffect.Get(), nullptr);
    EXPECT_FALSE(Checked(player->winEffect.Get()).ActiveSelf());
    for (const Block* b : blocks) {
        ASSERT_NE(b->collider.Get(), nullptr);
        EXPECT_EQ(Checked(b->mesh.Get()).sharedMaterial->name, "Board");
    }
}

TEST_F(LevelScenarioTest, AnExcursionCapturesWhatItEnclosesAndCutsTheOutline) {
    ASSERT_EQ(blocks.size(), 165u);
    ASSERT_EQ(grid->ActiveBlocksCount(), 165);
    ExpectOutline(*edges, kStartOutline);
    RunPocketExcursion();

    // The frame of the return: captured at once, the trail cleared, the outline cut along the path. The
    // block under the notch's mouth, cut off from the board, goes with the capture.
    EreaManager& tracker = Tracker(*player);
    EXPECT_EQ(tracker.PlayerState(), PlayerState::EnterEdge);
    EXPECT_EQ(CapturedBlocks(), (Points{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 3}}));
    EXPECT_EQ(tracker.BlocksCount(), 5);
    EXPECT_EQ(player->BlocksCount(), 5);
    EXPECT_EQ(grid->ActiveBlocksCount(), 160);
    EXPECT_TRUE(tracker.MovmentPath().empty());
    EXPECT_TRUE(Trail(*player).PathParts().empty());
    // Exit and entry projected onto the bottom side; the first path point is where the player stood one
    // frame after leaving it (two frames of 1/15 unit).
    ExpectOutline(*edges, {{0, 0}, {3, 0}, {3, 0.2f}, {3, 3}, {5, 3}, {5, 0}, {10, 0}, {10, 14}, {0, 14}});

    engine.Step();  // the next frame still over the outline
    EXPECT_EQ(tracker.PlayerState(), PlayerState::OnEdge);

    // The sweep: the captured blocks rise, fall and switch off; the rest stay.
    engine.RunFrames(60);
    EXPECT_EQ(ActiveBlockObjects(), 160);
    for (const Block* b : blocks) {
        if (!b->ColliderOn()) {
            EXPECT_FALSE(b->gameObject().ActiveSelf()) << b->gameObject().Name();
        }
    }
    EXPECT_EQ(game->WinCalls() + game->LoseCalls(), 0);
    // The trail's parts shrank back into the pool.
    EXPECT_EQ(Checked(Trail(*player).pool.Get()).activeObjects(), 0);
}

// A capture takes every free block it cuts off from the board, not just those inside its own piece: the
// block under the notch's mouth, on the old bottom side between exit and entry, lies outside the new
// outline and would be a strip that nothing can capture and no one can leave.
TEST_F(LevelScenarioTest, ACaptureLeavesNoFreeBlockOutsideTheOutline) {
    RunPocketExcursion();
    const std::vector<platform::Vec3>& outline = edges->points;
    for (const auto& v : grid->Vertices())
        EXPECT_TRUE(Geometry::IsNearPolygonEdge(outline, v->position) ||
                    Geometry::IsPointInPolygonEvenOdd(outline, v->position))
            << v->position.x << ", " << v->position.z;
    EXPECT_EQ(CapturedBlocks(), (Points{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 3}}));
}

// A second excursion returns onto a corner of the first one's notch and leaves into the board in the
// very next frame: EnterEdge straight to ExitEdge, with a new exit point.
TEST_F(LevelScenarioTest, LeavingTheFrameAfterAReturnStartsANewExcursion) {
    RunPocketExcursion();
    RunUntil([&] { return !Movement(*player).IsMoving(); }, 60);  // stands at (5, 0) facing off the board
    Movement(*player).speed = 15.0f;                              // a quarter unit a frame
    Steer(Vec3::Right());
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 6.5f; }));
    Steer(Vec3::Forward());  // taken at (7, 0)
    ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 2.5f; }));
    Steer(Vec3::Left());  // taken at (7, 3), toward the notch's corner (5, 3)
    ASSERT_TRUE(RunUntil([&] { return At(*player).x <= 5.5f; }));
    Steer(Vec3::Forward());  // taken at (5, 3): into the free board
    EreaManager& tracker = Tracker(*player);
    ASSERT_TRUE(RunUntil([&] { return tracker.PlayerState() == PlayerState::EnterEdge; }));
    EXPECT_EQ(At(*player), (Vec3{5, 0, 3}));
    const int captured = tracker.BlocksCount() - 5;
    EXPECT_GT(captured, 0);
    EXPECT_EQ(grid->ActiveBlocksCount(), 160 - captured);
    engine.Step();
    EXPECT_EQ(tracker.PlayerState(), PlayerState::ExitEdge);
    EXPECT_TRUE(platform::ApproxEqual(tracker.GetHitInfo().exitPoint, At(*player)));
    EXPECT_NEAR(tracker.GetHitInfo().exitPoint.z, 3.25f, 1e-4f);
}

// Forward at x = 3 to z = 4, right to x = 6, back to z = 2, then left across the first stretch of its own
// trail: the excursion is cancelled and the return to the left side captures nothing.
TEST_F(LevelScenarioTest, CrossingAnOlderStretchOfTheOwnTrailCancelsTheExcursion) {
    player->Active(true);
    EreaManager& tracker = Tracker(*player);
    MovmenetPath& trail = Trail(*player);
    Steer(Vec3::Forward());
    ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 3.5f; }));
    Steer(Vec3::Right());
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 5.5f; }));
    Steer(Vec3::Back());
    ASSERT_TRUE(RunUntil([&] { return At(*player).z <= 2.5f; }));
    Steer(Vec3::Left());
    ASSERT_TRUE(RunUntil([&] { return trail.PathParts().size() == 4; }));
    for (const PathPart* part : trail.PathParts())
        EXPECT_EQ(Checked(part->mesh.Get()).sharedMaterial->name, "BlueTile");
    ASSERT_TRUE(RunUntil([&] { return trail.PathParts().empty(); }, 60));
    EXPECT_GT(At(*player).x, 3.0f);  // cancelled on touching the stretch at x = 3, not on crossing it
    EXPECT_EQ(tracker.PlayerState(), PlayerState::OnEdge);
    EXPECT_TRUE(tracker.MovmentPath().empty());
    EXPECT_FALSE(tracker.HasHitedEdge());

    ASSERT_TRUE(RunUntil([&] { return At(*player).x <= 0.0f; }));  // on to the left side
    engine.RunFrames(30);
    EXPECT_EQ(tracker.BlocksCount(), 0);
    EXPECT_EQ(grid->ActiveBlocksCount(), 165);
    ExpectOutline(*edges, kStartOutline);
    EXPECT_TRUE(tracker.HasHitedEdge());
    EXPECT_EQ(Checked(trail.pool.Get()).activeObjects(), 0);
}

// The player runs up x = 8 toward the rival, who stands on the top side: the rival's body touching the
// player's trail cancels the excursion before the player reaches the top side.
TEST_F(LevelScenarioTest, TheRivalTouchingThePlayersTrailCancelsIt) {
    player->Active(true);
    EreaManager& tracker = Tracker(*player);
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 7.5f; }));
    Steer(Vec3::Forward());  // taken at (8, 0)
    ASSERT_TRUE(RunUntil([&] { return At(*player).z >= 13.0f; }));
    ASSERT_EQ(Trail(*player).PathParts().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Trail(*player).PathParts().empty(); }, 20));
    EXPECT_LT(At(*player).z, 13.9f);  // still off the top side
    EXPECT_EQ(tracker.PlayerState(), PlayerState::OnEdge);
    EXPECT_FALSE(tracker.HasHitedEdge());
    engine.RunFrames(30);  // over the top side now, and standing by the rival
    EXPECT_EQ(tracker.BlocksCount(), 0);
    EXPECT_EQ(grid->ActiveBlocksCount(), 165);
    ExpectOutline(*edges, kStartOutline);
}

// The rival stands inside the board's right strip; the player cuts that strip off along x = 6 and the
// rival's next ground check finds no block under its ring: it dies and the level is won.
TEST_F(LevelScenarioTest, TheGroundCheckKillsTheRivalOnceItsGroundIsCutAway) {
    rival->transform().SetPosition({8, 0, 10});
    player->Active(true);
    ASSERT_TRUE(RunUntil([&] { return At(*player).x >= 5.5f; }));
    Steer(Vec3::Forward());  // taken at (6, 0), up to the top side
    ASSERT_TRUE(RunUntil([&] { return Tracker(*player).PlayerState() == PlayerState::EnterEdge; }));
    EXPECT_GE(Tracker(*player).BlocksCount(), 4 * 13);  // at least the strip's inner blocks
    EXPECT_TRUE(rival->gameObject().ActiveSelf());
    EXPECT_EQ(game->WinCalls(), 0);

    engine.RunFrames(31);  // past the next check, half a second of physics at most
    EXPECT_FALSE(rival->gameObject().ActiveSelf());
    EXPECT_EQ(game->WinCalls(), 1);
    EXPECT_EQ(game->CauseName(), "rivalCut");
    EXPECT_EQ(game->LoseCalls(), 0);
    EXPECT_TRUE(player->gameObject().ActiveSelf());  // the cut leaves ground on the player's side
    const auto effects = engine.FindObjectsOfType<platform::ParticleEffect>();
    ASSERT_EQ(effects.size(), 1u);  // the death effect, above where the rival stood
    EXPECT_TRUE(platform::ApproxEqual(effects[0]->transform().Position(), Vec3{8, 1, 10}));
}

struct Decision {
    int frame;
    Vec3 queued;  // the direction the drag queued
};

// The rival's decisions as it makes them: the frame and the direction queued by the drag.
class RivalDecisions {
  public:
    explicit RivalDecisions(const EnemyControll& rival) : rival_(rival), index_(rival.NextDirectionIndex()) {}
    void Watch(const int frame) {
        if (rival_.NextDirectionIndex() == index_ && rival_.Delay() == delay_) return;
        index_ = rival_.NextDirectionIndex();
        delay_ = rival_.Delay();
        const auto& queue = Checked(rival_.movement.Get()).QueuedDirections();
        all.push_back({frame, queue.empty() ? Vec3::Zero() : queue.back()});
    }
    std::vector<Decision> all;

  private:
    const EnemyControll& rival_;
    int index_;
    float delay_ = 0.0f;
};

TEST_F(LevelScenarioTest, TheRivalSteersByItsCycleAndRestartsItOnAnEdgeTrigger) {
    rival->Active(true);
    RivalDecisions decisions(*rival);
    decisions.Watch(0);
    decisions.all.clear();
    for (int frame = 1; decisions.all.size() < 6 && frame < 900; ++frame) {
        engine.Step();
        decisions.Watch(frame);
    }
    ASSERT_EQ(decisions.all.size(), 6u);
    const std::vector<Vec3> cycle{Vec3::Back(), Vec3::Left(),  Vec3::Forward(),
                                  Vec3::Back(), Vec3::Right(), Vec3::Forward()};
    for (std::size_t i = 0; i < cycle.size(); ++i)
        EXPECT_EQ(decisions.all[i].queued, cycle[i]) << "decision " << i;
    EXPECT_NEAR(decisions.all[0].frame, 60, 1);  // one second after the switch
    for (std::size_t i = 1; i < decisions.all.size(); ++i) {
        const int gap = decisions.all[i].frame - decisions.all[i - 1].frame;
        EXPECT_GE(gap, 0.6f * 60 - 1) << "decision " << i;
        EXPECT_LE(gap, 1.4f * 60 + 1) << "decision " << i;
    }

    // Two decisions on (back, left) the next entry would be "forward" (2); an "edge" trigger where the
    // rival stands makes it "back" (0) at once instead.
    ASSERT_EQ(rival->NextDirectionIndex(), 0);
    for (int frame = 0; frame < 900 && rival->NextDirectionIndex() != 2; ++frame) engine.Step();
    ASSERT_EQ(rival->NextDirectionIndex(), 2);
    ASSERT_TRUE(rival->gameObject().ActiveSelf());
    platform::SceneObject& edgeTrigger = engine.CreateObject("edge trigger");
    edgeTrigger.SetTag("edge");
    edgeTrigger.SetLayer(engine.settings().NameToLayer("Ignore Raycast"));
    edgeTrigger.transform().SetPosition(At(*rival) + Vec3{0, 0.3f, 0});
    auto& box = edgeTrigger.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.2f, 0.2f, 0.2f};
    decisions.all.clear();
    int frame = 0;
    for (; frame < 30 && decisions.all.empty(); ++frame) {
        engine.Step();
        decisions.Watch(frame);
    }
    ASSERT_EQ(decisions.all.size(), 1u);
    EXPECT_EQ(rival->NextDirectionIndex(), 1);  // entry 0 again, then on to 1
    EXPECT_EQ(decisions.all[0].queued, Vec3::Back());
    EXPECT_LE(frame, 1);  // in the frame of the touch, long before the drawn delay runs out
}

}  // namespace
}  // namespace scenario
