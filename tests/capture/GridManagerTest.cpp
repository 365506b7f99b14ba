/*
 * Checks that the grid gives up its blocks by polygon, each one once, and asks for the level's end
 * when too few remain. PlaceBlocks builds the level manager, the grid and the blocks, then runs
 * one frame in which the blocks register; it has to come first, since the grid pointer is null
 * before. Tests then capture with outlines and compare the blocks returned, the number left and
 * the count of level-end calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "capture/GridManager.h"
#include "match/LevelManager.h"
#include "platform/scene/SceneObject.h"
#include "tiles/Block.h"

using platform::Vec3;

namespace {

Vec3 XZ(const float x, const float z) {
    return {x, 0.0f, z};
}

const std::vector<Vec3> kSquare{XZ(0, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10)};

// A grid with a level manager and real blocks that register themselves on start.
class GridTest : public ::testing::Test {
  protected:
    void PlaceBlocks(const std::vector<Vec3>& at, const int threshold = 0) {
        platform::Engine& e = board_.engine();
        e.Construct([&] {
            level_ = &e.CreateObject("LevelManager").AddComponent<LevelManager>();
            grid_ = &e.CreateObject("GridManager").AddComponent<GridManager>();
            grid_->blocksCountEnd = threshold;
            for (const Vec3& p : at) {
                platform::SceneObject& object = e.CreateObject("Block");
                object.transform().SetPosition(p);
                // Stored in the order of the given positions, so an index into blocks_ is also an
                // index into that list.
                blocks_.push_back(&object.AddComponent<Block>());
            }
        });
        e.Step();  // blocks start and register
    }

    BoardFixture board_;
    LevelManager* level_ = nullptr;
    GridManager* grid_ = nullptr;
    std::vector<Block*> blocks_;
};

TEST_F(GridTest, BlocksRegisterInCreationOrder) {
    PlaceBlocks({XZ(3, 1), XZ(1, 1), XZ(2, 2)});
    ASSERT_EQ(grid_->ActiveBlocksCount(), 3);
    const GridVertices v = grid_->Vertices();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i]->block, blocks_[i]);
        EXPECT_EQ(v[i]->position, blocks_[i]->Position());
    }
    // The lookup forgives a difference of a millionth in z but not of a tenth, for which it
    // returns null.
    EXPECT_EQ(grid_->GetVertexAt(XZ(1, 1.000001f)), v[1]);
    EXPECT_EQ(grid_->GetVertexAt(XZ(1, 1.1f)), nullptr);
}

TEST_F(GridTest, BlocksOnTheOutlineFollowTheCrossingRule) {
    // Midpoints of the sides, the corners and the centre, in this order.
    PlaceBlocks({XZ(5, 0), XZ(10, 5), XZ(0, 5), XZ(5, 10), XZ(10, 0), XZ(0, 10), XZ(0, 0), XZ(10, 10),
                 XZ(5, 5), XZ(11, 5)});
    const GridVertices taken = grid_->GetVertcisInsideShape(kSquare);
    std::vector<Block*> blocks;
    for (const Vertex* v : taken) blocks.push_back(v->block);
    // Results keep registration order. Of the four side midpoints the bottom and right ones are
    // taken, of the corners (10, 0) and (0, 10), plus the centre.
    EXPECT_EQ(blocks, (std::vector<Block*>{blocks_[0], blocks_[1], blocks_[4], blocks_[5], blocks_[8]}));
    EXPECT_EQ(grid_->ActiveBlocksCount(), 5);
}

TEST_F(GridTest, AVertexIsHandedOutOnce) {
    PlaceBlocks({XZ(2, 2), XZ(3, 3), XZ(20, 20)});
    EXPECT_EQ(grid_->GetVertcisInsideShape(kSquare).size(), 2u);
    EXPECT_TRUE(grid_->GetVertcisInsideShape(kSquare).empty());
    // Both variants draw on the same stock, so what one has handed out is gone for the other too.
    EXPECT_TRUE(grid_->GetVertexInsideShape(kSquare).empty());
    EXPECT_EQ(grid_->ActiveBlocksCount(), 1);
}

TEST_F(GridTest, PositionsVariantSelectsAlike) {
    PlaceBlocks({XZ(12, 2), XZ(2, 2), XZ(3, 3)});
    EXPECT_EQ(grid_->GetVertexInsideShape(kSquare), (std::vector<Vec3>{XZ(2, 2), XZ(3, 3)}));
    EXPECT_EQ(grid_->ActiveBlocksCount(), 1);
}

TEST_F(GridTest, LevelEndsWhenFewerThanTheThresholdRemain) {
    PlaceBlocks({XZ(1, 1), XZ(2, 1), XZ(3, 1), XZ(20, 1), XZ(21, 1), XZ(22, 1)}, 5);
    // The outlines run along half units, so each block is at least 0.5 from a side and the rule
    // for points on an edge plays no part.
    const std::vector<Vec3> one{XZ(0.5f, 0.5f), XZ(1.5f, 0.5f), XZ(1.5f, 1.5f), XZ(0.5f, 1.5f)};
    const std::vector<Vec3> two{XZ(1.5f, 0.5f), XZ(3.5f, 0.5f), XZ(3.5f, 1.5f), XZ(1.5f, 1.5f)};
    struct Step {
        const std::vector<Vec3>& shape;
        std::size_t taken;
        int left, endCalls;
    };
    // The test runs after every capture, an empty one included.
    for (const Step& s : {Step{one, 1, 5, 0}, Step{two, 2, 3, 1}, Step{two, 0, 3, 2}}) {
        EXPECT_EQ(grid_->GetVertcisInsideShape(s.shape).size(), s.taken);
        EXPECT_EQ(grid_->ActiveBlocksCount(), s.left);
        EXPECT_EQ(level_->LevelEndCalls(), s.endCalls);
    }
}

TEST_F(GridTest, ThresholdZeroNeverEndsTheLevel) {
    PlaceBlocks({XZ(1, 1)});
    EXPECT_EQ(grid_->GetVertcisInsideShape(kSquare).size(), 1u);
    // Even with no blocks left, 0 is not less than 0, so no threshold of zero can be undercut.
    EXPECT_EQ(grid_->ActiveBlocksCount(), 0);
    EXPECT_EQ(level_->LevelEndCalls(), 0);
}

}  // namespace
