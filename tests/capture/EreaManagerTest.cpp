/*
 * Walks an EreaManager frame by frame over a single collider edge and checks its state, its
 * recorded path and its exit point against expected values. Build creates the edge and a character
 * carrying the movement and tracker components, then runs enough frames for start-up; the
 * fixture's pointers are null until then, so it comes first in each test. At moves the character
 * and runs one frame. Tests that read a LogCapture create it before Build, so that start-up lines
 * are caught as well.
 */
#include "capture/EreaManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/PlayerMovment.h"
#include "characters/TestBoard.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"

namespace {

using platform::Vec3;

// A tracker over one straight outline segment along X at z = 0; the character is moved by hand, with its
// movement switched off (current direction: forward). No outline manager: returns capture nothing.
class EreaManagerTest : public ::testing::Test {
protected:
    void Build(const Vec3 start, const Vec3 rayPosition) {
        testboard::NameLayers(engine);
        engine.Construct([&] {
            platform::SceneObject& edge = engine.CreateObject("segment");
            edge.SetLayer(testboard::kEdgeLayer);
            // The box is only 0.2 deep along Z, so whole-unit steps in z land either on the
            // segment or well clear of it.
            edge.AddComponent<platform::BoxCollider>().size = {20, 0.2f, 0.2f};
            character = &engine.CreateObject("character");
            character->transform().SetPosition(start);
            movement = &character->AddComponent<PlayerMovment>();
            tracker = &character->AddComponent<EreaManager>();
            tracker->movment = movement;
            tracker->rayPosition = rayPosition;
        });
        engine.RunFrames(10);  // past the start routine's 0.1 s
    }
    // The move comes before the step, so the frame being run already sees the new position.
    void At(const float z) {
        character->transform().SetPosition({0, 0, z});
        engine.Step();
    }

    platform::Engine engine{testboard::FixedStep()};
    platform::SceneObject* character = nullptr;
    PlayerMovment* movement = nullptr;
    EreaManager* tracker = nullptr;
};

TEST_F(EreaManagerTest, FollowsTheStateTable) {
    platform::LogCapture log;
    Build({0, 0, 0}, {0, 5, 0});
    EXPECT_TRUE(log.Contains("start"));
    // Rows are consecutive frames of one run and cannot be reordered: z = 2 yields a turn point in
    // the third row but none in the seventh, because the first excursion has left its direction
    // behind.
    const struct {
        float z;
        PlayerState state;
        std::vector<Vec3> path;
        Vec3 exitPoint;
    } steps[] = {
        {0, PlayerState::OnEdge, {}, {}},
        {1, PlayerState::ExitEdge, {}, {0, 0, 1}},            // exit point recorded
        {2, PlayerState::ExitEdge, {{0, 0, 2}}, {0, 0, 1}},   // new direction (forward vs none): a turn point
        {3, PlayerState::ExitEdge, {{0, 0, 2}}, {0, 0, 1}},
        {0, PlayerState::EnterEdge, {}, {}},                  // back: captured in this frame
        {1, PlayerState::ExitEdge, {}, {0, 0, 1}},            // straight out again, a new excursion
        {2, PlayerState::ExitEdge, {}, {0, 0, 1}},            // same direction as last time: no point yet
        {0, PlayerState::EnterEdge, {}, {}},
        {0, PlayerState::OnEdge, {}, {}},
        {0, PlayerState::OnEdge, {}, {}},
    };
    for (const auto& s : steps) {
        At(s.z);
        EXPECT_EQ(tracker->PlayerState(), s.state) << "z " << s.z;
        EXPECT_EQ(tracker->MovmentPath(), s.path) << "z " << s.z;
        EXPECT_EQ(tracker->GetHitInfo().exitPoint, s.exitPoint) << "z " << s.z;
    }
    EXPECT_EQ(tracker->BlocksCount(), 0);
    // Both returns happen without an outline manager, yet only "start" is listed here; that
    // message is read through Warnings.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"start"});
}

TEST_F(EreaManagerTest, AMissingOutlineManagerIsSaidOnceNotAtEveryReturn) {
    platform::LogCapture log;
    Build({0, 0, 0}, {0, 5, 0});
    // Two complete excursions, so a warning at each return would give two entries.
    for (const float z : {1.0f, 2.0f, 0.0f, 1.0f, 2.0f, 0.0f}) At(z);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"EreaManager on \"character\": no EdgeManager_2 in the scene: the return cuts nothing"});
}

TEST_F(EreaManagerTest, StartOffTheOutlineTracksNothingUntilARayFindsIt) {
    platform::LogCapture log;
    Build({0, 0, 3}, {0, 5, 3});  // the start ray misses
    EXPECT_FALSE(log.Contains("start"));
    At(4);
    At(5);
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    EXPECT_TRUE(tracker->MovmentPath().empty());
    // This frame finds the outline, but OnEdge was also reported while nothing was tracked; only
    // the ExitEdge at z = 1 shows that tracking has begun.
    At(0);
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    At(1);
    EXPECT_EQ(tracker->PlayerState(), PlayerState::ExitEdge);
}

TEST_F(EreaManagerTest, ResetWhileOutsideForgetsTheExcursion) {
    Build({0, 0, 0}, {0, 5, 0});
    At(1);
    At(2);
    ASSERT_EQ(tracker->MovmentPath().size(), 1u);
    tracker->Reset();
    // Still outside after the reset, the character counts as OnEdge and does not start a new
    // excursion until it has touched the outline again.
    At(3);
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    EXPECT_FALSE(tracker->HasHitedEdge());
    At(0);  // back on the outline: nothing to capture
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    At(1);
    EXPECT_EQ(tracker->PlayerState(), PlayerState::ExitEdge);
    EXPECT_EQ(tracker->GetHitInfo().exitPoint, (Vec3{0, 0, 1}));
}

TEST_F(EreaManagerTest, TurningTwiceAtOnePointAddsItOnce) {
    Build({0, 0, 0}, {0, 5, 0});
    At(1);
    tracker->DirectionChange();
    // Nothing moved since the first call, so this position equals the last path point and is not
    // added again.
    tracker->DirectionChange();
    EXPECT_EQ(tracker->MovmentPath(), (std::vector<Vec3>{{0, 0, 1}}));
}

}  // namespace
