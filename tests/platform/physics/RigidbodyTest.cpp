/*
 * Runs 3D bodies through the engine's fixed steps and checks where they end up: resting on blocks
 * and then on water, held on frozen axes, kinematic, or without gravity. The tests change a body
 * or its surroundings partway, then step or query again to see that the change took hold. Resting
 * heights are compared with a tolerance, while axes that must not move are compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

// The position is set before the collider and body are added, so the body starts out there rather
// than at the object's first place.
SceneObject& DynamicBox(PhysicsScene& scene, const std::string& name, const Vec3& position) {
    SceneObject& object = scene.engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>();
    object.AddComponent<Rigidbody>();
    return object;
}

TEST(RigidbodyTest, BodyRestingOnBlocksFallsOntoTheWaterWhenTheyAreDisabled) {
    PhysicsScene scene;
    Log log;
    const auto blocks = scene.Board(3);
    BoxCollider& water = scene.Box("water", {1, -5, 1}, {20, 1, 20});
    water.gameObject().SetTag("water");
    // The block tops are at 0.5, so the boat's centre comes to rest at 1.0 after a drop of 0.5.
    SceneObject& boat = DynamicBox(scene, "boat", {1, 1.5f, 1});
    boat.AddComponent<ContactLog>(log);
    scene.Steps(150);  // lands and falls asleep on the blocks
    EXPECT_NEAR(boat.transform().Position().y, 1.0f, 0.05f);
    ASSERT_FALSE(log.empty());
    // Which block is touched first is left open, so only the start of the entry is compared; rfind
    // with position 0 matches at the beginning alone.
    EXPECT_EQ(log.front().rfind("boat collision block_", 0), 0u);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "boat collision water water") == log.end());

    // The boat has to wake when its support goes; if it slept on, it would hang at y = 1.
    for (BoxCollider* block : blocks) block->SetEnabled(false);
    scene.Steps(150);
    // The water is 1 high and centred on -5, so its top is at -4.5 and the boat rests half a unit
    // above, at -4.
    EXPECT_NEAR(boat.transform().Position().y, -4.0f, 0.05f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "boat collision water water"), 1);
}

// The three flags say whether the position on that axis must differ from the start after the
// steps.
struct FreezeCase {
    const char* name;
    std::uint32_t constraints;
    Vec3 velocity;
    bool xMoves, yMoves, zMoves;
};

void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class FrozenAxesTest : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FrozenAxesTest, FrozenAxesStayUntilReleased) {
    PhysicsScene scene;
    const FreezeCase& c = GetParam();
    SceneObject& ball = scene.engine.CreateObject("ball");
    ball.transform().SetPosition({0, 10, 0});
    // A turned start gives the rotation check something other than identity to hold on to.
    ball.transform().SetEulerAngles({0, 30, 0});
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetConstraints(c.constraints);
    body.SetVelocity(c.velocity);
    const Vec3 start = ball.transform().Position();
    const Quat startRotation = ball.transform().Rotation();
    scene.Steps(20);
    const Vec3 moved = ball.transform().Position();
    // Exact comparison: a frozen axis may not drift even by a rounding error.
    EXPECT_EQ(moved.x != start.x, c.xMoves);
    EXPECT_EQ(moved.y != start.y, c.yMoves);
    EXPECT_EQ(moved.z != start.z, c.zMoves);
    if (c.constraints & Rigidbody::FreezeRotation) {
        EXPECT_LT(Angle(ball.transform().Rotation(), startRotation), 1e-3f);
    }

    body.ClearConstraints();
    // The y velocity is zero here, so a change in y can only come from gravity acting again.
    body.SetVelocity({1, 0, 1});
    scene.Steps(5);
    const Vec3 released = ball.transform().Position();
    EXPECT_NE(released.x, moved.x);
    EXPECT_NE(released.y, moved.y);  // gravity again
    EXPECT_NE(released.z, moved.z);
    EXPECT_EQ(body.GetConstraints(), Rigidbody::None);
}

// Where y is free its velocity is 0, so gravity alone must move it. "all" pushes at 3 on every
// axis and still expects no movement.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrozenAxesTest,
    ::testing::Values(FreezeCase{"none", Rigidbody::None, {1, 0, 1}, true, true, true},
                      FreezeCase{"x", Rigidbody::FreezePositionX, {1, 0, 1}, false, true, true},
                      FreezeCase{"y_holds_against_gravity",
                                 Rigidbody::FreezePositionY | Rigidbody::FreezeRotation,
                                 {1, 0, 1},
                                 true,
                                 false,
                                 true},
                      FreezeCase{
                          "xz_and_rotation",
                          Rigidbody::FreezePositionX | Rigidbody::FreezePositionZ | Rigidbody::FreezeRotation,
                          {3, 0, 3},
                          false,
                          true,
                          false},
                      FreezeCase{"all", Rigidbody::FreezeAll, {3, 3, 3}, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RigidbodyTest, KinematicBodyIgnoresGravityAndFollowsItsTransform) {
    PhysicsScene scene;
    SceneObject& object = scene.engine.CreateObject("kinematic");
    object.transform().SetPosition({0, 5, 0});
    object.AddComponent<BoxCollider>();
    object.AddComponent<Rigidbody>().SetKinematic(true);
    scene.Steps(10);
    EXPECT_EQ(object.transform().Position(), (Vec3{0, 5, 0}));
    object.transform().SetPosition({3, 5, 0});
    // No step runs after the move. The box was at x = 0, reaching 0.5 at most, so a ray at x = 3
    // hits only if the query sees the new place.
    EXPECT_TRUE(scene.physics().Raycast({3, 10, 0}, {0, -1, 0}));
}

TEST(RigidbodyTest, BodyWithoutGravityKeepsItsHeight) {
    PhysicsScene scene;
    SceneObject& ball = DynamicBox(scene, "ball", {0, 3, 0});
    Rigidbody* body = ball.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->useGravity = false;
    body->SetKinematic(true);
    body->SetKinematic(false);  // rebuilt as dynamic, reading useGravity
    scene.Steps(20);
    // Nothing else acts on the body, so the height must be exactly 3 after 20 steps, with no
    // tolerance.
    EXPECT_EQ(ball.transform().Position().y, 3.0f);
}

}  // namespace
}  // namespace platform::testing
