/*
 * Moves an object one unit per 0.1 s frame and counts the points its trail keeps. Points are added
 * by movement while emitting is on and dropped by age, so the expected counts follow from the
 * lifetime and the clock.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/TrailRenderer.h"

namespace platform {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    static EngineConfig Config() {
        EngineConfig c;
        c.fixedDelta = 0.1f;
        return c;
    }
    void Walk(const int frames) {
        for (int i = 0; i < frames; ++i) {
            trail.transform().SetPosition(trail.transform().Position() + Vec3{1, 0, 0});
            engine.Step();
        }
    }
    // Must stay declared before trail, whose initialiser creates an object in this engine.
    Engine engine{Config()};
    TrailRenderer& trail = engine.CreateObject("runner").AddComponent<TrailRenderer>();
};

TEST_F(TrailRendererTest, KeepsPointsYoungerThanTheLifetime) {
    trail.SetLifetime(0.35f);
    Walk(10);
    ASSERT_EQ(trail.PositionCount(), 4);  // born at 0.7, 0.8, 0.9 and 1.0 s
    EXPECT_EQ(trail.Points().back().position, (Vec3{10, 0, 0}));
    EXPECT_EQ(trail.Points().front().position, (Vec3{7, 0, 0}));
}

TEST_F(TrailRendererTest, ShorteningTheLifetimeDropsOldPointsAtOnce) {
    trail.SetLifetime(20.0f);
    Walk(10);
    EXPECT_EQ(trail.PositionCount(), 10);
    // The next step brings the clock to 1.1 s: the point born at 1.0 is 0.1 s old and stays, while
    // the one from 0.9 is 0.2 s old and goes.
    trail.SetLifetime(0.15f);
    engine.Step();  // standing still: no new point
    EXPECT_EQ(trail.PositionCount(), 1);
}

TEST_F(TrailRendererTest, StandingStillAddsNothing) {
    Walk(1);
    engine.RunFrames(5);
    EXPECT_EQ(trail.PositionCount(), 1);
    trail.emitting = false;
    Walk(3);
    EXPECT_EQ(trail.PositionCount(), 1);
}

}  // namespace
}  // namespace platform
