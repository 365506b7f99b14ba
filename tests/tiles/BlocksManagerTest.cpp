#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "capture/GridManager.h"
#include "platform/core/DefaultServices.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/tween/TweenRunner.h"
#include "tiles/Block.h"
#include "tiles/BlocksManager.h"

namespace {

using platform::Vec3;

constexpr float kFrame = 0.125f;  // every delay below is a whole number of frames

// Vertices kept for the whole test, as the grid keeps its own for the level.
const Vertex* V(const float x, const float z) {
    static std::deque<Vertex> kept;
    return &kept.emplace_back(Vec3{x, 0, z});
}

// Grouping: rows by exact X, each by ascending Z, equal Z in arrival order.
TEST(BlocksManagerGroupingTest, GroupsRowsByXAndOrdersEachByZ) {
    const auto a = V(2, 0), b = V(0, 3), c = V(0, 1), d = V(0, 2), e = V(1, 5);
    const auto same1 = V(1, 2), same2 = V(1, 2), zero = V(-0.0f, 7);
    BlocksManager::RowTable grid;
    BlocksManager::SetGrid({a, b, c, d, e, same1, same2, zero}, grid);
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid.at(0.0f), (GridVertices{c, d, b, zero}));   // -0 and 0 are one key
    EXPECT_EQ(grid.at(1.0f), (GridVertices{same1, same2, e}));  // equal Z keep arrival order
    EXPECT_EQ(grid.at(2.0f), (GridVertices{a}));
    EXPECT_EQ(BlocksManager::GetSmallesKey(grid), 0.0f);
}

TEST(BlocksManagerGroupingTest, AVertexArrivingTwiceAtTheRowEndIsKeptOnce) {
    const auto a = V(0, 1), b = V(0, 2);
    BlocksManager::RowTable grid;
    BlocksManager::SetGrid({a, b, b}, grid);
    EXPECT_EQ(grid.at(0.0f), (GridVertices{a, b}));
}

TEST(BlocksManagerGroupingTest, KeysAtTheSentinelOrAboveAreNeverChosen) {
    BlocksManager::RowTable grid;
    EXPECT_EQ(BlocksManager::GetSmallesKey(grid), BlocksManager::kNoKey);
    BlocksManager::SetGrid({V(1000900.0f, 0), V(2e6f, 0)}, grid);
    EXPECT_EQ(BlocksManager::GetSmallesKey(grid), BlocksManager::kNoKey);
    BlocksManager::SetGrid({V(-3, 0)}, grid);
    EXPECT_EQ(BlocksManager::GetSmallesKey(grid), -3.0f);
}

// A headless board: a grid, the blocks manager with its tuning and sound, blocks at given points.
class SweepTest : public ::testing::Test {
protected:
    SweepTest() : engine_(Config()) {
        platform::AddDefaultServices(engine_);
        data_->delay = 1.0f;
        data_->rowDelay = 0.25f;
        data_->ease = platform::Ease::OutQuad;
        data_->tileDuration = 0.5f;
        data_->upHight = 1.0f;
        data_->moveDownDuration = 0.5f;
        data_->downHight = -5.0f;
    }
    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.fixedDelta = kFrame;
        return c;
    }

    void Build(const std::vector<Vec3>& blockPositions) {
        engine_.Construct([&] {
            engine_.CreateObject("grid").AddComponent<GridManager>();
            platform::SceneObject& m = engine_.CreateObject("blocks");
            manager_ = &m.AddComponent<BlocksManager>();
            audio_ = &m.AddComponent<platform::AudioSource>();
            manager_->data = data_;
            manager_->audio = audio_;
            for (const Vec3& p : blockPositions) {
                platform::SceneObject& o = engine_.CreateObject("block");
                o.transform().SetPosition(p);
                Block& b = o.AddComponent<Block>();
                b.mesh = &o.AddComponent<platform::MeshRenderer>();
                blocks_.push_back(&b);
            }
        });
        engine_.RunFrames(1);  // blocks register, the manager caches its waits
    }

    // Vertices of the built blocks, in the given order of block indices.
    GridVertices VerticesOf(const std::vector<int>& order) {
        GridVertices out;
        for (const int i : order) out.push_back(&vertices_.emplace_back(blocks_[i]->Position(), blocks_[i]));
        return out;
    }

    bool HasStarted(const Block* b, const Vec3& start) const {
        return engine_.Get<platform::TweenRunner>().CountOf(b->gameObject()) > 0 || b->Position() != start ||
               !b->gameObject().ActiveSelf();
    }

    // Runs the sweep to its end and notes, for each block, the seconds after the call at which it began
    // to move.
    std::vector<double> SweepAndTime(const GridVertices& points, const float seconds) {
        std::vector<Vec3> starts;
        for (const Block* b : blocks_) starts.push_back(b->Position());
        std::vector<double> began(blocks_.size(), -1.0);
        const double t0 = engine_.time().GameTimeExact();
        const auto note = [&] {
            for (std::size_t i = 0; i < blocks_.size(); ++i)
                if (began[i] < 0.0 && HasStarted(blocks_[i], starts[i]))
                    began[i] = engine_.time().GameTimeExact() - t0;
        };
        manager_->FillErea(points, PlayerColor::Blue);
        note();
        for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
            engine_.RunFrames(1);
            note();
        }
        soundTimes_.clear();
        for (const double t : audio_->PlayTimes()) soundTimes_.push_back(t - t0);
        return began;
    }

    std::deque<Vertex> vertices_;  // outlives the engine: sweeps read them until they end
    platform::Engine engine_;
    std::shared_ptr<BlocksMovmentData> data_ = std::make_shared<BlocksMovmentData>();
    BlocksManager* manager_ = nullptr;
    platform::AudioSource* audio_ = nullptr;
    std::vector<Block*> blocks_;
    std::vector<double> soundTimes_;
};

TEST_F(SweepTest, RowsStartInAscendingXAndBlocksInAscendingZ) {
    // Blocks 0..4 at (2,0) (0,3) (0,1) (0,2) (1,0); they arrive in that order.
    Build({{2, 0, 0}, {0, 0, 3}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}});
    const std::vector<double> began = SweepAndTime(VerticesOf({0, 1, 2, 3, 4}), 4.0f);
    // Row X=0 at 0 (Z 1, 2, 3 a row delay apart), X=1 at 1, X=2 at 2.
    EXPECT_EQ(began, (std::vector<double>{2.0, 0.5, 0.0, 0.25, 1.0}));
    // Each row's sound comes one row delay after its last block started.
    EXPECT_EQ(soundTimes_, (std::vector<double>{0.75, 1.25, 2.25}));
}

TEST_F(SweepTest, EveryBlockEndsInactiveAtTheFallHeightInPlace) {
    Build({{0, 0.5f, 0}, {0, 0.5f, 1}, {3, 0, 2}});
    SweepAndTime(VerticesOf({2, 1, 0}), 4.0f);
    const std::vector<Vec3> expected{{0, -5, 0}, {0, -5, 1}, {3, -5, 2}};
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        EXPECT_FALSE(blocks_[i]->gameObject().ActiveSelf()) << i;
        EXPECT_EQ(blocks_[i]->Position(), expected[i]) << i;
    }
    EXPECT_EQ(engine_.Get<platform::TweenRunner>().ActiveCount(), 0);
    EXPECT_EQ(engine_.routines().CountOf(*manager_), 0u);
}

TEST_F(SweepTest, ABlockRisesByUpHightBeforeItFalls) {
    Build({{0, 0, 0}});
    manager_->FillErea(VerticesOf({0}), PlayerColor::Red);
    engine_.RunFrames(4);  // the whole rise
    EXPECT_EQ(blocks_[0]->Position(), (Vec3{0, 1, 0}));
    EXPECT_TRUE(blocks_[0]->gameObject().ActiveSelf());
    engine_.RunFrames(5);  // the fall starts the frame after, then takes 4 frames
    EXPECT_FALSE(blocks_[0]->gameObject().ActiveSelf());
    EXPECT_EQ(blocks_[0]->Position().y, -5.0f);
}

TEST_F(SweepTest, AnEmptyCaptureAnimatesNothingAndEndsAtOnce) {
    Build({{0, 0, 0}});
    manager_->FillErea({}, PlayerColor::Blue);
    EXPECT_EQ(engine_.routines().CountOf(*manager_), 0u);
    engine_.RunFrames(10);
    EXPECT_TRUE(blocks_[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(audio_->PlayTimes().empty());
}

TEST_F(SweepTest, TwoCapturesSweepSideBySide) {
    Build({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    manager_->FillErea(VerticesOf({0, 1}), PlayerColor::Blue);
    engine_.RunFrames(2);
    manager_->FillErea(VerticesOf({3, 2}), PlayerColor::Red);
    engine_.RunFrames(40);
    for (const Block* b : blocks_) EXPECT_FALSE(b->gameObject().ActiveSelf());
    EXPECT_EQ(audio_->PlayCount(), 4);
}

// Rows at the sentinel X or beyond; the sentinel itself must not be taken for a row's key.
class AbsurdRowTest : public SweepTest, public ::testing::WithParamInterface<float> {};

TEST_P(AbsurdRowTest, RowsAtAbsurdCoordinatesAreLeftAndReported) {
    Build({{0, 0, 0}, {GetParam(), 0, 0}});
    platform::LogCapture log;
    SweepAndTime(VerticesOf({1, 0}), 3.0f);
    EXPECT_FALSE(blocks_[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(blocks_[1]->gameObject().ActiveSelf());
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(engine_.routines().CountOf(*manager_), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, AbsurdRowTest, ::testing::Values(2e6f, BlocksManager::kNoKey));

TEST_F(SweepTest, BlocksRegisterInTheGridAndACaptureSweepsWhatItTakes) {
    std::vector<Vec3> board;
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z) board.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
    Build(board);
    GridManager& grid = *GridManager::Instance.Get();
    EXPECT_EQ(grid.ActiveBlocksCount(), 16);
    // The west half, x from -0.5 to 1.5.
    const GridVertices taken = grid.GetVertcisInsideShape({{-0.5f, 0, -0.5f}, {1.5f, 0, -0.5f}, {1.5f, 0, 3.5f},
                                                         {-0.5f, 0, 3.5f}});
    ASSERT_EQ(taken.size(), 8u);
    manager_->FillErea(taken, PlayerColor::Blue);
    engine_.RunFrames(40);
    for (const Block* b : blocks_)
        EXPECT_EQ(b->gameObject().ActiveSelf(), b->Position().x > 1.5f) << b->Position().x << "," << b->Position().z;
    EXPECT_EQ(grid.ActiveBlocksCount(), 8);
}

}  // namespace
