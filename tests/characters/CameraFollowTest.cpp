#include <gtest/gtest.h>

#include <algorithm>

#include "capture/GridManager.h"
#include "characters/BoardProjection.h"
#include "characters/CameraFollow.h"
#include "characters/CharacterBox.h"
#include "platform/core/DefaultServices.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace {

using platform::Vec3;

// A camera at (0, 10, −5) following a target at the origin, in a headless engine at 60 frames a second.
class CameraFollowTest : public ::testing::Test {
  protected:
    CameraFollowTest() {
        platform::AddDefaultServices(engine);
        target.transform().SetPosition(Vec3::Zero());
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 10, -5});
        lens = &camera.AddComponent<platform::Camera>();
        follow = &camera.AddComponent<CameraFollow>();
        follow->target = platform::Ref<platform::SceneObject>(target);
    }
    platform::Engine engine;
    platform::SceneObject& target = engine.CreateObject("target");
    platform::SceneObject& camera = engine.CreateObject("camera");
    platform::Camera* lens = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, AStepLargerThanAnyMoveKeepsTheStartOffsetExactly) {
    follow->smothnes = 100.0f;
    engine.Step();
    EXPECT_EQ(follow->offest, (Vec3{0, 10, -5}));
    for (int i = 0; i < 20; ++i) {
        target.transform().SetPosition(target.transform().Position() + Vec3{0.25f, 0, 0.5f});
        engine.Step();
        EXPECT_EQ(camera.transform().Position(), target.transform().Position() + follow->offest);
    }
}

TEST_F(CameraFollowTest, AStepOfATenthCatchesUpWithAOneUnitJumpInTenFrames) {
    follow->smothnes = 0.1f;
    engine.Step();
    target.transform().SetPosition({1, 0, 0});
    engine.RunFrames(9);
    EXPECT_NEAR(camera.transform().Position().x, 0.9f, 1e-5f);
    engine.Step();
    EXPECT_NEAR(camera.transform().Position().x, 1.0f, 1e-5f);
    engine.Step();
    EXPECT_EQ(camera.transform().Position(), (Vec3{1, 10, -5}));
}

struct Focus {
    float from;
    float to;
};

void PrintTo(const Focus& c, std::ostream* os) { *os << "focus " << c.from << " to " << c.to; }

class CameraZoomTest : public CameraFollowTest, public ::testing::WithParamInterface<Focus> {};

// One degree a step, at most one step a frame, down to 41 or just below; 41 or less stays.
TEST_P(CameraZoomTest, ZoomNarrowsTheFieldOfViewDownToFortyOne) {
    lens->fieldOfView = GetParam().from;
    engine.Step();
    follow->Zoom();
    engine.RunFrames(1);
    EXPECT_EQ(lens->fieldOfView, std::max(GetParam().from - 2.0f, GetParam().to))
        << "one step in the call, one in the next frame";
    engine.RunFrames(60);
    EXPECT_EQ(lens->fieldOfView, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Fields, CameraZoomTest,
                         ::testing::Values(Focus{60, 41}, Focus{41.5f, 40.5f}, Focus{41, 41}, Focus{30, 30}));

// A framing camera over a 10 x 14 board of free blocks (no block objects), the player at its near side,
// headless at 60 frames a second on the 9:16 screen.
class FramingCameraTest : public CameraFollowTest {
  protected:
    FramingCameraTest() {
        grid = &engine.CreateObject("grid").AddComponent<GridManager>();
        for (int x = 0; x <= 10; ++x)
            for (int z = 0; z <= 14; ++z) grid->AddToGrid({static_cast<float>(x), -0.5f, static_cast<float>(z)}, nullptr);
        target.transform().SetPosition({2, 0, 0});
        camera.transform().SetRotation(platform::Quat::Euler({70, 0, 0}));
        lens->fieldOfView = 35.0f;
        follow->frameBoard = true;
        follow->smothnes = 0.5f;
    }
    float PlayerEdge() const {
        return BoardProjection::EdgeDistance(lens->ViewAt(9.0f / 16.0f), CharacterBox::CornersAt(target.transform().Position()));
    }
    GridManager* grid = nullptr;
};

TEST_F(FramingCameraTest, TheFirstFramedGoalIsTakenAtOnce) {
    engine.Step();
    EXPECT_EQ(camera.transform().Position(), follow->newPos);
    EXPECT_TRUE(follow->Settled());
    EXPECT_GE(PlayerEdge(), follow->edgeMargin - 1e-3f);
}

// A capture re-frames the camera onto what is left; on the way there the goal moves at most three quarters
// of a step a frame, the camera a step, and the player never leaves the margins.
TEST_F(FramingCameraTest, ACaptureIsBlendedInWithThePlayerKeptInside) {
    engine.RunFrames(3);
    const float before = camera.transform().Position().y;
    grid->GetVertcisInsideShape({{-1, 0, 4.5f}, {11, 0, 4.5f}, {11, 0, 15}, {-1, 0, 15}});  // all but 5 rows
    platform::Vec3 goal = follow->newPos;
    int frames = 0;
    for (; frames < 200; ++frames) {
        const platform::Vec3 from = camera.transform().Position();
        engine.Step();
        EXPECT_LE(platform::Distance(follow->newPos, goal), follow->smothnes * 0.75f + 1e-3f) << "frame " << frames;
        EXPECT_LE(platform::Distance(camera.transform().Position(), from), follow->smothnes + 1e-3f);
        EXPECT_GE(PlayerEdge(), follow->edgeMargin - 1e-3f) << "frame " << frames;
        goal = follow->newPos;
        if (follow->Settled()) break;
    }
    EXPECT_TRUE(follow->Settled());
    EXPECT_GT(frames, 1) << "no blend";
    EXPECT_LT(camera.transform().Position().y, before) << "not closer to the five rows left";
}

}  // namespace
