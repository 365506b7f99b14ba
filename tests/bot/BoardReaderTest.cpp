#include <gtest/gtest.h>

#include <vector>

#include "bot/BoardReader.h"
#include "capture/BoardFixture.h"
#include "capture/GridManager.h"
#include "platform/scene/SceneObject.h"
#include "tiles/Block.h"

namespace {

using platform::Vec3;

// The reader keeps the free blocks it read until the grid says they changed: every capture, and every
// block that registers, shows in the next view; frames in between change nothing.
TEST(BoardReaderTest, ReadsTheFreeBlocksAgainWhenAndOnlyWhenTheyChange) {
    BoardFixture board;
    platform::Engine& engine = board.engine();
    GridManager* grid = nullptr;
    const auto place = [&](const std::vector<Vec3>& at) {
        engine.Construct([&] {
            if (!grid) grid = &engine.CreateObject("GridManager").AddComponent<GridManager>();
            for (const Vec3& p : at) {
                platform::SceneObject& object = engine.CreateObject("Block");
                object.transform().SetPosition(p);
                object.AddComponent<Block>();
            }
        });
        engine.Step();  // the blocks start and register
    };
    place({{2, 0, 2}, {3, 0, 3}, {20, 0, 20}});
    BoardReader reader(engine);
    const std::uint64_t placed = grid->FreeVersion();
    EXPECT_EQ(reader.Read(nullptr).free.size(), 3u);
    engine.Step();
    EXPECT_EQ(grid->FreeVersion(), placed);
    EXPECT_EQ(reader.Read(nullptr).free.size(), 3u);

    const std::vector<Vec3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    ASSERT_EQ(grid->GetVertcisInsideShape(square).size(), 2u);
    const BoardView captured = reader.Read(nullptr);
    EXPECT_EQ(captured.free.size(), 1u);
    EXPECT_TRUE(captured.free.contains({20, 20}));

    place({{21, 0, 20}});
    const BoardView added = reader.Read(nullptr);
    EXPECT_EQ(added.free.size(), 2u);
    EXPECT_TRUE(added.free.contains({21, 20}));
}

// The view is the reader's own, updated in place: what moves is read afresh each time, so an obstacle
// that went away is not carried into the next view.
TEST(BoardReaderTest, EachViewHoldsTheObstaclesOfItsOwnMoment) {
    BoardFixture board;
    platform::Engine& engine = board.engine();
    platform::SceneObject* obstacle = nullptr;
    engine.Construct([&] {
        obstacle = &engine.CreateObject("Ball");
        obstacle->SetTag("obstacle");
        obstacle->transform().SetPosition({4, 0, 5});
    });
    BoardReader reader(engine);
    reader.Track(0.02f);
    obstacle->transform().SetPosition({4.5f, 0, 5});
    reader.Track(0.5f);
    const BoardView& first = reader.Read(nullptr);
    ASSERT_EQ(first.obstacles.size(), 1u);
    EXPECT_EQ(first.obstacles[0].position, (Vec3{4.5f, 0, 5}));
    EXPECT_EQ(first.obstacles[0].velocity, (Vec3{1, 0, 0}));
    EXPECT_FALSE(first.rivalInPlay);

    obstacle->SetActive(false);
    reader.Track(0.02f);
    EXPECT_TRUE(reader.Read(nullptr).obstacles.empty());
}

}  // namespace
