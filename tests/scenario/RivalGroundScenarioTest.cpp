#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "scenario/LevelScene.h"
#include "tiles/BlocksManager.h"

namespace scenario {
namespace {

using platform::Vec3;

// The rival's ground on the first level: it stands at (8, 14) on the top side, and its ground ring lies
// over the blocks x 7..9, z 13..14 around it.
class RivalGround : public LevelScene {
  protected:
    // The blocks inside the rectangle taken as a tracker of that colour takes them (none: gone without
    // anybody's capture).
    void Take(const float x0, const float z0, const float x1, const float z1, const std::optional<PlayerColor> by) {
        const GridVertices taken = grid->GetVertcisInsideShape({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        ASSERT_FALSE(taken.empty());
        if (by) grid->NoteCapture(taken, *by);
        Checked(BlocksManager::Instance.Get()).FillErea(taken, by.value_or(PlayerColor::Red));
    }
    // The ring's ground in three parts: the row below, the block left of it with its own, the block right.
    void TakeTheRing(const std::optional<PlayerColor> row, const std::optional<PlayerColor> left,
                     const std::optional<PlayerColor> right) {
        Take(6.5f, 12.5f, 9.5f, 13.5f, row);
        Take(6.5f, 13.5f, 8.5f, 14.5f, left);
        Take(8.5f, 13.5f, 9.5f, 14.5f, right);
    }
    bool RivalAlive() const { return rival->gameObject().ActiveSelf(); }
    void PastTheNextCheck() { engine.RunFrames(35); }  // over half a second of physics
};

struct Taking {
    const char* what;
    std::optional<PlayerColor> row, left, right;  // who takes each part of the ring, all in one frame
    bool dies;
};
void PrintTo(const Taking& t, std::ostream* out) { *out << t.what; }

class RivalGroundTakenTest : public RivalGround, public ::testing::WithParamInterface<Taking> {};

TEST_P(RivalGroundTakenTest, TheRivalDiesOnlyWhenThePlayersCaptureTookSomeOfItsGround) {
    const Taking& c = GetParam();
    TakeTheRing(c.row, c.left, c.right);
    PastTheNextCheck();
    EXPECT_EQ(!RivalAlive(), c.dies);
    EXPECT_EQ(game->WinCalls(), c.dies ? 1 : 0);
    EXPECT_EQ(rival->GroundTakenByPlayer(), c.dies);
    PastTheNextCheck();  // a rival left standing stays so
    EXPECT_EQ(!RivalAlive(), c.dies);
}

constexpr PlayerColor kPlayer = PlayerColor::Blue;
constexpr PlayerColor kRival = PlayerColor::Red;

INSTANTIATE_TEST_SUITE_P(
    Cases, RivalGroundTakenTest,
    ::testing::Values(Taking{"its own capture", kRival, kRival, kRival, false},
                      Taking{"nobody's capture", std::nullopt, std::nullopt, std::nullopt, false},
                      Taking{"the player's capture", kPlayer, kPlayer, kPlayer, true},
                      Taking{"its own, the player's last block", kRival, kRival, kPlayer, true},
                      Taking{"the player's first, its own the rest", kPlayer, kRival, kRival, true}));

// What the player took before the rival's last check with ground is not what took it: the rival's own
// capture of the rest, later, leaves it standing.
TEST_F(RivalGround, AnOldCaptureOfThePlayersDoesNotCountAgainstTheRival) {
    Take(8.5f, 13.5f, 9.5f, 14.5f, kPlayer);
    PastTheNextCheck();
    ASSERT_TRUE(RivalAlive());
    Take(6.5f, 12.5f, 9.5f, 13.5f, kRival);
    Take(6.5f, 13.5f, 8.5f, 14.5f, kRival);
    PastTheNextCheck();
    EXPECT_TRUE(RivalAlive());
    EXPECT_EQ(game->WinCalls(), 0);
}

// The rival runs left along the top side toward ground the rival itself took earlier (x 0..4, z 12..14),
// where the outline's segments still lie: it keeps to the last point where its ring finds ground,
// (4, 14). Without its footing the same walk goes on over the segments to the corner.
TEST_F(RivalGround, TheRivalStepsOnlyWhereItKeepsGround) {
    Take(-0.5f, 11.5f, 4.5f, 14.5f, kRival);
    Movement(*rival).Active(true);
    EXPECT_FALSE(RunUntil([&] { return At(*rival).x < 3.9f; }, 240));
    EXPECT_TRUE(platform::ApproxEqual(At(*rival), Vec3{4, 0, 14}));
    EXPECT_FALSE(Movement(*rival).IsMoving());
    EXPECT_TRUE(RivalAlive());

    Movement(*rival).footing.Reset();
    EXPECT_TRUE(RunUntil([&] { return At(*rival).x <= 0.0f; }, 120));
    PastTheNextCheck();
    EXPECT_TRUE(RivalAlive());  // no ground, by its own steps
}

}  // namespace
}  // namespace scenario
