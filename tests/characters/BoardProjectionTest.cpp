/*
 * Checks how a board is measured on screen: the share its blocks cover, how high it reaches,
 * whether it fits, how near points come to an edge, and how an outline is sampled. The projection
 * tests share one straight-down camera whose view is 4 by 4 units at height 0, so expected values
 * follow by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "characters/BoardProjection.h"
#include "platform/math/Quat.h"
#include "platform/render/CameraView.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// Straight down from 2 units above the board, 90 degrees each way on a square screen: the screen shows
// x and z from -2 to 2, 16 square units, z growing upward.
platform::CameraView TopDown() {
    return platform::CameraView::Of({0, 2, 0}, platform::Quat::Euler({90, 0, 0}), 90.0f, 1.0f, 0.3f, 100.0f);
}

// Cells are block centres: side 6 from -2.5 spans -3 to 3, beyond the view on each side.
std::vector<Vec2> Square(const int side, const Vec2 first) {
    std::vector<Vec2> cells;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) cells.push_back({first.x + x, first.y + z});
    return cells;
}

struct Board {
    const char* what;
    std::vector<Vec2> cells;
    std::vector<Vec2> outline;
    float share;
    // Height from the screen's bottom as a fraction: a far side at z = 0.5 gives (0.5 + 2) / 4 =
    // 0.625. It stops at 1, and is 0 with nothing in view.
    float top;
    bool whole;
};

// GoogleTest finds this by argument-dependent lookup and names the case in failures.
void PrintTo(const Board& b, std::ostream* out) { *out << b.what; }

class BoardProjectionTest : public ::testing::TestWithParam<Board> {};

TEST_P(BoardProjectionTest, MeasuresWhatTheBlocksCoverAndHowHighTheyReach) {
    const Board& b = GetParam();
    const BoardOnScreen seen = BoardProjection::Measure(TopDown(), b.cells, b.outline, 0.0f);
    EXPECT_NEAR(seen.share, b.share, 1e-4f);
    EXPECT_NEAR(seen.top, b.top, 1e-4f);
    EXPECT_EQ(seen.whole, b.whole);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardProjectionTest,
    ::testing::Values(Board{"one block in the middle", {{0, 0}}, {}, 1.0f / 16.0f, 0.625f, true},
                      Board{"three by three inside it", Square(3, {-1, -1}), {}, 9.0f / 16.0f, 0.875f, true},
                      Board{"six by six beyond it", Square(6, {-2.5f, -2.5f}), {}, 1.0f, 1.0f, false},
                      Board{"a block half past the right edge", {{2, 0}}, {}, 1.0f / 32.0f, 0.625f, false},
                      Board{"a block off the screen", {{5, 0}}, {}, 0.0f, 0.0f, false},
                      Board{"an outline past the top raises the top, not the share", {{0, 0}}, {{0, 1.5f}, {0, 3}},
                            1.0f / 16.0f, 1.0f, false}));

TEST(BoardProjection, EdgeDistanceIsTheNearestEdgeAsAShareOfTheScreen) {
    const platform::CameraView view = TopDown();
    EXPECT_NEAR(BoardProjection::EdgeDistance(view, std::array<Vec3, 1>{{{0, 0, 0}}}), 0.5f, 1e-5f);
    // The nearest point decides: x = -1.6 lies 0.4 units from the left edge, and 0.4 / 4 = 0.1.
    EXPECT_NEAR(BoardProjection::EdgeDistance(view, std::array<Vec3, 2>{{{0, 0, 0}, {-1.6f, 0, 0}}}), 0.1f, 1e-5f);
    EXPECT_LT(BoardProjection::EdgeDistance(view, std::array<Vec3, 1>{{{0, 0, 3}}}), 0.0f) << "off the top";
    EXPECT_EQ(BoardProjection::EdgeDistance(view, std::array<Vec3, 1>{{{0, 5, 0}}}), -1.0f) << "behind the eye";
    EXPECT_TRUE(BoardProjection::OnScreen(view, {1.9f, 0, -1.9f}));
    EXPECT_FALSE(BoardProjection::OnScreen(view, {2.1f, 0, 0}));
}

TEST(BoardProjection, OutlineSamplesStepAtMostAUnitAlongTheRing) {
    const std::vector<Vec2> samples = BoardProjection::OutlineSamples({{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}});
    // The perimeter is 3 + 2 + 3 + 2 = 10; the closing side is sampled too, without repeating the
    // first corner.
    ASSERT_EQ(samples.size(), 10u);
    EXPECT_EQ(samples[0], (Vec2{0, 0}));
    EXPECT_EQ(samples[3], (Vec2{3, 0}));
    EXPECT_EQ(samples[5], (Vec2{3, 2}));
    EXPECT_EQ(samples[9], (Vec2{0, 1}));
    EXPECT_TRUE(BoardProjection::OutlineSamples({}).empty());
}

}  // namespace
