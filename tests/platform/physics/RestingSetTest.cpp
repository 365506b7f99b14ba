/*
 * Builds boards of unit blocks in batches and checks what rays, trigger entries and the static and
 * pair counts report for them. Each block's name carries its grid cell, so the name that a
 * downward ray returns tells exactly which block was hit. The board test steps the engine after
 * every batch; the other two tests query with no step first, so the answers must reflect changes
 * made since the build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

struct Batch {
    int x0, z0, width, depth;
};

// Unit blocks of a rectangle built in one batch, as a level builds its board.
void BuildBatch(PhysicsScene& scene, const Batch& b) {
    // Layer and position are set inside Construct, so they are in place before the colliders
    // awake.
    scene.engine.Construct([&] {
        for (int x = b.x0; x < b.x0 + b.width; ++x)
            for (int z = b.z0; z < b.z0 + b.depth; ++z) {
                SceneObject& block =
                    scene.engine.CreateObject("block_" + std::to_string(x) + "_" + std::to_string(z));
                block.SetLayer(PhysicsScene::kBlockLayer);
                block.transform().SetPosition({static_cast<float>(x), 0, static_cast<float>(z)});
                block.AddComponent<BoxCollider>();
            }
    });
}

// Names the block under (x, z), or "none". The ray runs from y = 3 down to y = -7, well past the
// block tops at 0.5, and the mask leaves out whatever is not on the layer "Block".
std::string HitBelow(PhysicsScene& scene, const float x, const float z) {
    RaycastHit hit;
    if (!scene.physics().Raycast({x, 3, z}, {0, -1, 0}, &hit, 10.0f, scene.Mask("Block"))) return "none";
    return hit.collider->gameObject().Name();
}

struct BoardCase {
    const char* name;
    std::vector<Batch> batches;  // a step between batches: each enters the broadphase on its own
};

// GoogleTest finds this by argument lookup and prints the case by name instead of as raw bytes.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

std::vector<Batch> Rows(const int count) {
    std::vector<Batch> rows;
    for (int z = 0; z < count; ++z) rows.push_back({0, z, 12, 1});
    return rows;
}

class BulkBoardTest : public ::testing::TestWithParam<BoardCase> {};

// A 12×12 board however its batches fall: an empty tree, a large batch beside a tree that holds leaves,
// a small batch into a large tree.
TEST_P(BulkBoardTest, RaysFindEveryBlockAndAMoverEntersEachBlockOnItsPathOnce) {
    PhysicsScene scene;
    for (const Batch& batch : GetParam().batches) {
        BuildBatch(scene, batch);
        scene.Steps(1);
    }
    // Each ray lands off centre but inside its block: for x = 4, z = 7 it falls at (4.3, 6.7),
    // within 3.5 to 4.5 and 6.5 to 7.5.
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 12; ++z)
            ASSERT_EQ(HitBelow(scene, static_cast<float>(x) + 0.3f, static_cast<float>(z) - 0.3f),
                      "block_" + std::to_string(x) + "_" + std::to_string(z));
    // The last column ends at x = 11.5, so this ray passes beside the board.
    EXPECT_EQ(HitBelow(scene, 12.6f, 3), "none");
    EXPECT_EQ(scene.physics().StaticColliderCount(), 144);

    Log log;
    SceneObject* mover = nullptr;
    scene.engine.Construct([&] {
        mover = &scene.engine.CreateObject("mover");
        mover->transform().SetPosition({-2, 0.7f, 5});  // sunk 0.1 into the row z = 5 only
        auto& sphere = mover->AddComponent<SphereCollider>();
        // The sphere spans z 4.7 to 5.3, inside the row's 4.5 to 5.5, so the neighbouring rows
        // stay untouched.
        sphere.radius = 0.3f;
        sphere.isTrigger = true;
        mover->AddComponent<Rigidbody>().isKinematic = true;
        // 5 units a second at 0.02 s a step is 0.1 a step, so 100 steps cover 10 units.
        mover->AddComponent<StepMover>(Vec3{5, 0, 0});
        mover->AddComponent<ContactLog>(log);
    });
    scene.Steps(100);  // to x = 8
    // At x = 8 the sphere reaches 8.3, short of block 9 at 8.5. Comparing whole logs also catches
    // a repeated, missing or misordered entry.
    Log expected;
    for (int x = 0; x <= 8; ++x)
        expected.push_back("mover trigger block_" + std::to_string(x) + "_5 Untagged");
    EXPECT_EQ(log, expected);
}

// Every case adds up to the same 144 blocks. In "SmallBatchLater" the last 12 fill the gap at z =
// 5, the very row the mover crosses.
INSTANTIATE_TEST_SUITE_P(Batches, BulkBoardTest,
                         ::testing::Values(BoardCase{"OneBatch", {{0, 0, 12, 12}}},
                                           BoardCase{"SecondLargeBatch", {{0, 0, 12, 6}, {0, 6, 12, 6}}},
                                           BoardCase{"SmallBatchLater",
                                                     {{0, 0, 12, 5}, {0, 6, 12, 6}, {0, 5, 12, 1}}},
                                           BoardCase{"RowByRow", Rows(12)}),
                         [](const auto& param) { return std::string(param.param.name); });

// Changes to blocks built in this frame, before anything has synced the world.
TEST(RestingSetTest, BlocksChangedBeforeTheFirstQueryAnswerAsTheyStandNow) {
    PhysicsScene scene;
    BuildBatch(scene, {0, 0, 4, 4});
    PhysicsWorld& physics = scene.physics();
    SceneObject* moved = scene.engine.FindObject("block_0_0");
    SceneObject* carried = scene.engine.FindObject("block_1_0");
    SceneObject* disabled = scene.engine.FindObject("block_2_0");
    ASSERT_TRUE(moved && carried && disabled);
    moved->transform().SetPosition({10, 0, 10});
    carried->AddComponent<Rigidbody>().isKinematic = true;  // no longer static
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);

    EXPECT_EQ(HitBelow(scene, 0, 0), "none");
    EXPECT_EQ(HitBelow(scene, 10, 10), "block_0_0");
    EXPECT_EQ(HitBelow(scene, 1, 0), "block_1_0");
    EXPECT_EQ(HitBelow(scene, 2, 0), "none");
    EXPECT_EQ(HitBelow(scene, 3, 3), "block_3_3");
    // Of the 16 blocks only the carried one leaves the static count; the moved and the disabled
    // ones still count.
    EXPECT_EQ(physics.StaticColliderCount(), 15);
}

TEST(RestingSetTest, BoardDestroyedBeforeAnyQueryLeavesNothingAndANewOneIsFound) {
    PhysicsScene scene;
    BuildBatch(scene, {0, 0, 6, 6});
    scene.engine.DestroyAllExceptSurvivors();  // as a scene load does
    EXPECT_EQ(HitBelow(scene, 2, 2), "none");
    EXPECT_EQ(scene.physics().StaticColliderCount(), 0);

    // The new board reuses names and cells of the old one, so a stale entry could be mistaken for
    // a new block; the zero count above rules that out first.
    BuildBatch(scene, {0, 0, 3, 3});
    EXPECT_EQ(HitBelow(scene, 2, 2), "block_2_2");
    scene.Steps(2);
    // Neighbouring blocks share faces, yet static blocks are expected to form no pairs among
    // themselves.
    EXPECT_EQ(scene.physics().PairCount(), 0);
}

}  // namespace
}  // namespace platform::testing
