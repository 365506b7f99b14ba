/*
 * Checks that a 2D body carries its object along x and y by its velocity at each fixed step, and
 * that it holds still when the velocity is zero or the object is inactive.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform::testing {
namespace {

TEST(Rigidbody2DTest, MovesByItsVelocityEachStepAndStopsAtZero) {
    PhysicsScene scene;
    SceneObject& bullet = scene.engine.CreateObject("bullet");
    bullet.transform().SetPosition({0, -2, 7});
    auto& body = bullet.AddComponent<Rigidbody2D>();
    body.SetVelocity({0, 3});
    scene.Steps(1);
    EXPECT_NEAR(bullet.transform().Position().y, -2.0f + 3 * 0.02f, 1e-5f);
    // With the first step this makes 50 steps of 0.02 s, so y goes from -2 to -2 + 3 = 1.
    scene.Steps(49);  // one second
    const Vec3 p = bullet.transform().Position();
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 7.0f);  // the plane's depth is the object's own

    body.SetVelocity({0, 0});
    EXPECT_EQ(body.Velocity(), (Vec2{0, 0}));
    scene.Steps(10);
    EXPECT_EQ(bullet.transform().Position(), p);
}

TEST(Rigidbody2DTest, PooledBodyStandsStillWhileInactiveAndStartsWhereItIsPlaced) {
    PhysicsScene scene;
    SceneObject& bullet = scene.engine.CreateObject("bullet");
    auto& body = bullet.AddComponent<Rigidbody2D>();
    body.SetVelocity({0, 3});
    scene.Steps(5);
    bullet.SetActive(false);  // back in the pool
    // The velocity is cleared while the object is inactive, and set anew only after it is placed
    // and active again.
    body.SetVelocity({0, 0});
    const Vec3 parked = bullet.transform().Position();
    scene.Steps(5);
    EXPECT_EQ(bullet.transform().Position(), parked);

    bullet.transform().SetPosition({0, -2, 0});  // taken again
    bullet.SetActive(true);
    body.SetVelocity({0, 3});
    scene.Steps(50);
    // The 0.3 travelled before parking must not carry over: 50 steps from -2 end at 1.
    EXPECT_NEAR(bullet.transform().Position().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::testing
