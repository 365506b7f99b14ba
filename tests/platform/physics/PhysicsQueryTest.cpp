#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTestScene.h"

namespace platform::testing {
namespace {

// A 3×3 board, an edge segment, a disabled block, a block on an inactive object and one box on the layer
// that default queries ignore.
struct RayScene : PhysicsScene {
    RayScene() {
        Board(3);
        Box("edge", {5, 0, 0}, {0.2f, 0.2f, 1}, kEdgeLayer);
        Box("disabled", {0, 0, 4}, Vec3::One(), kBlockLayer).SetEnabled(false);
        Box("inactive", {2, 0, 4}, Vec3::One(), kBlockLayer).gameObject().SetActive(false);
        Box("ignored", {4, 0, 4}, Vec3::One(), ProjectSettings::kIgnoreRaycastLayer);
    }
};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    const char* layer;    // null: the default mask; "*": every layer
    const char* hitName;  // null: no hit
    float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestEnabledColliderOnTheMask) {
    RayScene scene;
    const RayCase& c = GetParam();
    std::uint32_t mask = PhysicsWorld::kDefaultMask;
    if (c.layer) mask = std::string(c.layer) == "*" ? ~0u : scene.Mask(c.layer);
    RaycastHit hit;
    const bool found = scene.physics().Raycast(c.origin, c.direction, &hit, c.maxDistance, mask);
    ASSERT_EQ(found, c.hitName != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hitName);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(Distance(hit.point, c.origin + c.direction.Normalized() * c.distance), 0.0f, 1e-3f);
}

constexpr float kInf = PhysicsWorld::kInfinity;
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"down_onto_a_block", {1, 2, 1}, {0, -1, 0}, 10, "Block", "block_1_1", 1.5f},
        RayCase{"too_short", {1, 2, 1}, {0, -1, 0}, 1.4f, "Block", nullptr, 0},
        RayCase{"just_long_enough", {1, 2, 1}, {0, -1, 0}, 1.6f, "Block", "block_1_1", 1.5f},
        RayCase{"unlimited", {1, 100, 1}, {0, -1, 0}, kInf, "Block", "block_1_1", 99.5f},
        RayCase{"unnormalised_direction", {1, 2, 1}, {0, -7, 0}, 10, "Block", "block_1_1", 1.5f},
        RayCase{"block_not_on_the_edge_layer", {1, 2, 1}, {0, -1, 0}, 10, "Edge", nullptr, 0},
        RayCase{"edge_segment", {5, 2, 0}, {0, -1, 0}, 20, "Edge", "edge", 1.9f},
        RayCase{"default_mask_sees_blocks", {2, 2, 2}, {0, -1, 0}, 10, nullptr, "block_2_2", 1.5f},
        RayCase{"disabled_collider", {0, 2, 4}, {0, -1, 0}, 10, "Block", nullptr, 0},
        RayCase{"inactive_object", {2, 2, 4}, {0, -1, 0}, 10, "Block", nullptr, 0},
        RayCase{"ignore_raycast_unseen_by_default", {4, 2, 4}, {0, -1, 0}, 10, nullptr, nullptr, 0},
        RayCase{"ignore_raycast_seen_by_full_mask", {4, 2, 4}, {0, -1, 0}, 10, "*", "ignored", 1.5f},
        RayCase{"nearest_along_a_row", {-3, 0, 0}, {1, 0, 0}, kInf, "Block", "block_0_0", 2.5f},
        RayCase{"from_inside_passes_its_own_block", {0, 0, 0}, {0, -1, 0}, 10, "Block", nullptr, 0},
        RayCase{"from_inside_finds_the_next", {0, 0, 0}, {1, 0, 0}, 10, "Block", "block_1_0", 0.5f},
        RayCase{"zero_direction", {1, 2, 1}, {0, 0, 0}, 10, "Block", nullptr, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsQueryTest, QueriesSeeTransformsAsTheyStandNow) {
    PhysicsScene scene;
    BoxCollider& box = scene.Box("box", {0, 0, 0});
    scene.Steps(1);
    PhysicsWorld& physics = scene.physics();
    const Vec3 down{0, -1, 0};

    box.transform().SetPosition({10, 0, 0});  // moved, no step in between
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, down));
    EXPECT_TRUE(physics.Raycast({10, 5, 0}, down));

    box.transform().SetLocalScale({5, 1, 1});  // now reaches from x = 7.5 to 12.5
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, &hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    box.SetEnabled(false);
    EXPECT_FALSE(physics.Raycast({10, 5, 0}, down));
    EXPECT_FALSE(physics.CheckSphere({10, 0, 0}, 0.2f));
    box.SetEnabled(true);
    EXPECT_TRUE(physics.CheckSphere({10, 0, 0}, 0.2f));

    box.gameObject().SetLayer(ProjectSettings::kIgnoreRaycastLayer);
    EXPECT_FALSE(physics.Raycast({10, 5, 0}, down));
}

// The broadphase's box of a long bar follows it as it turns, moves on turned, turns back and grows: a ray
// finds it only where it lies. A bar without a body and one with a kinematic body.
TEST(PhysicsQueryTest, ABarsBoxFollowsItAsItTurnsMovesAndGrows) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic);
        PhysicsScene scene;
        BoxCollider& bar = scene.Box("bar", {0, 0, 0}, {6, 0.2f, 0.2f}, PhysicsScene::kEdgeLayer);
        if (kinematic) bar.gameObject().AddComponent<Rigidbody>().SetKinematic(true);
        scene.Steps(1);
        const std::uint32_t mask = scene.Mask("Edge");
        Transform& t = bar.transform();
        const auto hits = [&](const Vec3& at) {
            return scene.physics().Raycast(at + Vec3{0, 5, 0}, Vec3::Down(), nullptr, 10, mask);
        };
        t.SetRotation(Quat::AngleAxis(90, Vec3::Up()));  // along z
        scene.Steps(1);
        t.SetPosition({10, 0, 0});
        scene.Steps(1);
        EXPECT_TRUE(hits({10, 0, 2.5f}));
        EXPECT_FALSE(hits({12.5f, 0, 0}));
        t.SetPosition({20, 0, 0});  // moved again, unturned, between two queries
        EXPECT_TRUE(hits({20, 0, -2.5f}));
        t.SetRotation(Quat::Identity());  // along x again
        t.SetPosition({30, 0, 0});
        EXPECT_TRUE(hits({32.5f, 0, 0}));
        EXPECT_FALSE(hits({30, 0, 2.5f}));
        scene.Steps(1);
        EXPECT_TRUE(hits({27.5f, 0, 0}));
        t.SetLocalScale({2, 1, 1});  // twice as long, unturned
        EXPECT_TRUE(hits({35, 0, 0}));
    }
}

// Each of an object's colliders follows the object, whichever of them came first, after one of them goes
// and after one more is added.
TEST(PhysicsQueryTest, EveryColliderOfAnObjectFollowsIt) {
    PhysicsScene scene;
    SceneObject* object = nullptr;
    std::vector<BoxCollider*> boxes;
    scene.engine.Construct([&] {
        object = &scene.engine.CreateObject("three");
        object->SetLayer(PhysicsScene::kEdgeLayer);
        for (const float x : {-2.0f, 0.0f, 2.0f}) {
            boxes.push_back(&object->AddComponent<BoxCollider>());
            boxes.back()->center = {x, 0, 0};
        }
    });
    const std::uint32_t mask = scene.Mask("Edge");
    const auto hits = [&](const float x, const float z) {
        return scene.physics().Raycast({x, 5, z}, Vec3::Down(), nullptr, 10, mask);
    };
    scene.Steps(1);
    const auto followed = [&](const float z, const std::vector<float>& xs) {
        object->transform().SetPosition({0, 0, z});
        for (const float x : xs) EXPECT_TRUE(hits(x, z)) << x << " at z " << z;
        EXPECT_FALSE(hits(0, z - 3));
    };
    followed(3, {-2, 0, 2});
    scene.engine.Destroy(*boxes[1]);
    scene.Steps(1);
    followed(6, {-2, 2});
    EXPECT_FALSE(hits(0, 6));
    object->AddComponent<BoxCollider>().center = {4, 0, 0};
    scene.Steps(1);
    followed(9, {-2, 2, 4});
}

bool HitByHand(const BoxCollider& box, const std::uint32_t mask, const Vec3& origin, const Vec3& direction,
               const float reach, RaycastHit& hit) {
    return box.IsActiveAndEnabled() && (mask & (1u << box.gameObject().Layer())) &&
           box.Raycast(origin, direction, reach, &hit);
}

// The nearest hit by every collider's own ray test, ties to the one created first.
const Collider* NearestByHand(const std::vector<BoxCollider*>& boxes, const std::uint32_t mask,
                              const Vec3& origin, const Vec3& direction, const float reach, float& distance) {
    const Collider* nearest = nullptr;
    for (const BoxCollider* box : boxes) {
        RaycastHit hit;
        if (!HitByHand(*box, mask, origin, direction, reach, hit)) continue;
        if (nearest && (hit.distance > distance ||
                        (hit.distance == distance && box->CreationIndex() > nearest->CreationIndex())))
            continue;
        nearest = box;
        distance = hit.distance;
    }
    return nearest;
}

// A mask with few colliders is answered without the broadphase, a crowded one through it: either way the
// nearest hit, and of hits at the same distance the collider created first. Unit boxes on a half-unit
// grid make ties common (a ray down a shared side meets both tops at once); some are disabled, some move
// between layers, some are destroyed, some are rebuilt or take a kinematic body (a new proxy each), and
// some come after the first step.
TEST(PhysicsQueryTest, RaysFindTheNearestHitWithTiesToTheFirstCreatedOnSparseAndCrowdedMasks) {
    for (const int count : {20, 400}) {
        SCOPED_TRACE(count);
        PhysicsScene scene;
        std::mt19937 random(static_cast<unsigned>(count));
        std::uniform_int_distribution<int> cell(0, 15);
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < count; ++i) {
            const Vec3 at{cell(random) * 0.5f, (cell(random) % 3) * 0.5f, cell(random) * 0.5f};
            boxes.push_back(&scene.Box("box" + std::to_string(i), at, Vec3::One(),
                                       i % 5 == 0 ? PhysicsScene::kBlockLayer : PhysicsScene::kEdgeLayer));
        }
        scene.Steps(1);
        for (int i = 0; i < count; i += 7) boxes[static_cast<std::size_t>(i)]->SetEnabled(false);
        for (int i = 3; i < count; i += 11) {
            SceneObject& object = boxes[static_cast<std::size_t>(i)]->gameObject();
            object.SetLayer(object.Layer() == PhysicsScene::kEdgeLayer ? PhysicsScene::kBlockLayer
                                                                       : PhysicsScene::kEdgeLayer);
        }
        for (int i = 1; i < count; i += 13)
            scene.engine.Destroy(boxes[static_cast<std::size_t>(i)]->gameObject());
        std::erase_if(boxes, [](const BoxCollider* b) { return b->gameObject().IsPendingDestroy(); });
        for (std::size_t i = 2; i < boxes.size(); i += 9) {
            boxes[i]->size = {1.5f, 1, 1};
            boxes[i]->Rebuild();
        }
        for (std::size_t i = 1; i < boxes.size(); i += 6)
            boxes[i]->gameObject().AddComponent<Rigidbody>().SetKinematic(true);
        for (int i = 0; i < count / 10; ++i)
            boxes.push_back(&scene.Box("late" + std::to_string(i), {i * 1.5f, 1, i % 4 * 0.5f}, Vec3::One(),
                                       PhysicsScene::kEdgeLayer));
        scene.Steps(1);

        const std::uint32_t mask = scene.Mask("Edge");
        int ties = 0;
        const auto check = [&](const Vec3& origin, const Vec3& direction, const int r) {
            float distance = 0;
            const Collider* expected = NearestByHand(boxes, mask, origin, direction.Normalized(), 20, distance);
            RaycastHit hit;
            ASSERT_EQ(scene.physics().Raycast(origin, direction, &hit, 20, mask), expected != nullptr) << r;
            if (!expected) return;
            EXPECT_EQ(hit.collider, expected) << r;
            EXPECT_EQ(hit.distance, distance) << r;
            for (const BoxCollider* box : boxes) {
                RaycastHit other;
                if (box != expected && HitByHand(*box, mask, origin, direction.Normalized(), 20, other) &&
                    other.distance == distance)
                    ++ties;
            }
        };
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int r = 0; r < 300; ++r) {
            const bool down = r % 2 == 0;  // straight down from a grid line, or anywhere in any direction
            const Vec3 origin = down ? Vec3{cell(random) * 0.25f, 5, cell(random) * 0.25f}
                                     : Vec3{4 + 6 * unit(random), 3 * unit(random), 4 + 6 * unit(random)};
            const Vec3 direction = down ? Vec3::Down() : Vec3{unit(random), unit(random), unit(random)};
            if (direction.Length() < 0.1f) continue;
            check(origin, direction, r);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)  // and one down onto every box, whatever became of it
            check(boxes[i]->transform().Position() + Vec3{0.1f, 5, 0.1f}, Vec3::Down(), 1000 + static_cast<int>(i));
        EXPECT_GT(ties, 10);  // the grid made ties for the rule to settle
    }
}

// The movement's walkable test: a sphere of radius 0.2 on the default query layers.
struct WalkCase {
    const char* name;
    Vec3 point;
    bool walkable;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkableSphereTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkableSphereTest, OverlapsBlocksAndSegmentsOnly) {
    PhysicsScene scene;
    scene.Board(2);
    BoxCollider& segment = scene.Box("segment", {4, 0, 0.5f}, Vec3::One(), PhysicsScene::kEdgeLayer);
    segment.transform().SetLocalScale({0.1f, 0.1f, 3});  // one unit along its Z, stretched to three
    segment.transform().SetEulerAngles({0, 90, 0});      // lying along X: x from 2.5 to 5.5
    scene.Box("captured", {0, 0, 5}, Vec3::One(), PhysicsScene::kBlockLayer).SetEnabled(false);
    const WalkCase& c = GetParam();
    EXPECT_EQ(scene.physics().CheckSphere(c.point, 0.2f), c.walkable);
    EXPECT_EQ(!scene.physics().OverlapSphere(c.point, 0.2f).empty(), c.walkable);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkableSphereTest,
                         ::testing::Values(WalkCase{"block_centre", {1, 0, 1}, true},
                                           WalkCase{"between_two_blocks", {0.5f, 0, 0}, true},
                                           WalkCase{"just_above_a_block", {0, 0.65f, 0}, true},
                                           WalkCase{"too_far_above", {0, 0.75f, 0}, false},
                                           WalkCase{"on_the_segment", {3, 0, 0.5f}, true},
                                           WalkCase{"beside_the_segment", {3, 0, 0.8f}, false},
                                           WalkCase{"beyond_the_segment_end", {5.75f, 0, 0.5f}, false},
                                           WalkCase{"captured_block", {0, 0, 5}, false},
                                           WalkCase{"empty_point", {10, 0, 10}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsQueryTest, OverlapSphereListsEveryColliderInReachInCreationOrder) {
    PhysicsScene scene;
    const auto blocks = scene.Board(3);
    const auto found = scene.physics().OverlapSphere({1, 0, 1}, 0.6f, scene.Mask("Block"));
    const std::vector<Collider*> expected = {blocks[1], blocks[3], blocks[4], blocks[5], blocks[7]};
    EXPECT_EQ(found, expected);  // the centre block and its four side neighbours, not the corners
}

// Closest point on a box, from outside and inside, under rotation, scale and a centre offset.
struct ClosestCase {
    const char* name;
    Vec3 rotation;  // Euler degrees
    Vec3 scale;
    Vec3 center;
    Vec3 point;
    Vec3 expected;
};

void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }

class ClosestPointTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestPointTest, OnTheBoxSurfaceOrThePointItself) {
    PhysicsScene scene;
    const ClosestCase& c = GetParam();
    BoxCollider& box = scene.Box("box", {1, 0, 0}, {2, 1, 1});
    box.center = c.center;
    box.transform().SetEulerAngles(c.rotation);
    box.transform().SetLocalScale(c.scale);
    const Vec3 closest = box.ClosestPoint(c.point);
    EXPECT_NEAR(Distance(closest, c.expected), 0.0f, 1e-4f)
        << closest.x << " " << closest.y << " " << closest.z;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosestPointTest,
    ::testing::Values(ClosestCase{"face", {}, Vec3::One(), {}, {6, 0, 0}, {2, 0, 0}},
                      ClosestCase{"edge", {}, Vec3::One(), {}, {6, 0, 3}, {2, 0, 0.5f}},
                      ClosestCase{"corner", {}, Vec3::One(), {}, {-3, 3, -3}, {0, 0.5f, -0.5f}},
                      ClosestCase{"inside", {}, Vec3::One(), {}, {1.5f, 0.1f, 0.2f}, {1.5f, 0.1f, 0.2f}},
                      ClosestCase{"rotated", {0, 90, 0}, Vec3::One(), {}, {6, 0, 0}, {1.5f, 0, 0}},
                      ClosestCase{"rotated_long_side", {0, 90, 0}, Vec3::One(), {}, {1, 0, 6}, {1, 0, 1}},
                      ClosestCase{"scaled", {}, {2, 1, 1}, {}, {6, 0, 0}, {3, 0, 0}},
                      ClosestCase{"centre_offset", {}, Vec3::One(), {0, 0, 2}, {1, 0, 6}, {1, 0, 2.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsQueryTest, ClosestPointOnSphereAndCapsule) {
    PhysicsScene scene;
    auto& sphere = scene.engine.CreateObject("sphere").AddComponent<SphereCollider>();
    sphere.transform().SetLocalScale({1, 3, 1});  // radius 0.5 scaled by the largest axis
    EXPECT_NEAR(Distance(sphere.ClosestPoint({5, 0, 0}), {1.5f, 0, 0}), 0.0f, 1e-5f);
    auto& capsule = scene.engine.CreateObject("capsule").AddComponent<CapsuleCollider>();
    capsule.direction = 2;  // along Z, caps' centres at z = ±0.5
    EXPECT_NEAR(Distance(capsule.ClosestPoint({0, 0, 5}), {0, 0, 1}), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(capsule.ClosestPoint({3, 0, 0.25f}), {0.5f, 0, 0.25f}), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace platform::testing
