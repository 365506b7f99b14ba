#include <gtest/gtest.h>

#include <vector>

#include "characters/BoardFraming.h"
#include "characters/BoardProjection.h"
#include "characters/CharacterBox.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// The levels' camera: 70 degrees down, 35 degrees framed at 9:16, the levels' own settings.
const platform::Quat kLook = platform::Quat::Euler({70, 0, 0});
constexpr float kFieldOfView = 35.0f;
const FramingSettings kSettings{0.17f, 0.09f, 0.31f, 0.65f, 12.0f, 40.0f};
constexpr float kSlack = 1e-3f;

std::vector<Vec2> Rectangle(const int width, const int depth) {
    std::vector<Vec2> cells;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z) cells.push_back({static_cast<float>(x), static_cast<float>(z)});
    return cells;
}

struct Framed {
    BoardFraming framing;
    platform::CameraView view;
    BoardOnScreen board;
    float targetEdge;
};

Framed FrameAt(const float aspect, const std::vector<Vec2>& cells, const Vec3& target) {
    const float fov = platform::Camera::FieldOfViewAt(kFieldOfView, aspect);
    BoardFraming framing(kLook, fov, aspect, kSettings);
    framing.SetBoard(cells, {}, 0.0f);
    const platform::CameraView view = platform::CameraView::Of(framing.Goal(target), kLook, fov, aspect, 0.3f, 1000.0f);
    return {framing, view, BoardProjection::Measure(view, cells, {}, 0.0f),
            BoardProjection::EdgeDistance(view, CharacterBox::CornersAt(target))};
}

class BoardFramingTest : public ::testing::TestWithParam<float> {};  // the screen's aspect

// A small board is shown whole: its far side on the sky band, every block on the screen, a player on its
// outline inside the margins, and it covers the share asked of a whole board.
TEST_P(BoardFramingTest, ASmallBoardIsShownWholeBelowTheSkyBand) {
    const std::vector<Vec2> cells = Rectangle(7, 9);
    for (const Vec3 target : {Vec3{0, 0, 0}, Vec3{6, 0, 8}, Vec3{3, 0, 8}}) {
        const Framed f = FrameAt(GetParam(), cells, target);
        ASSERT_TRUE(f.framing.Usable());
        ASSERT_TRUE(f.framing.Whole());
        EXPECT_TRUE(f.board.whole);
        EXPECT_NEAR(1.0f - f.board.top, kSettings.skyBand, kSlack);
        EXPECT_GE(f.board.share, kSettings.boardShare);
        EXPECT_GE(f.targetEdge, kSettings.edgeMargin - kSlack) << target.x << ", " << target.z;
    }
}

// A board too big to show whole is followed: wherever the player stands on it, it stays inside the
// margins and no more than the sky band shows above the board; in the middle the board fills the screen.
TEST_P(BoardFramingTest, ABigBoardIsFollowedWithThePlayerInsideAndNoMoreSkyThanTheBand) {
    const std::vector<Vec2> cells = Rectangle(30, 40);
    for (const Vec3 target : {Vec3{0, 0, 0}, Vec3{29, 0, 0}, Vec3{0, 0, 39}, Vec3{29, 0, 39}, Vec3{15, 0, 20}}) {
        const Framed f = FrameAt(GetParam(), cells, target);
        ASSERT_FALSE(f.framing.Whole());
        EXPECT_GE(f.targetEdge, kSettings.edgeMargin - kSlack) << target.x << ", " << target.z;
        EXPECT_LE(1.0f - f.board.top, kSettings.skyBand + kSlack) << target.x << ", " << target.z;
        EXPECT_GE(f.framing.Height(), kSettings.minHeight);
        EXPECT_LE(f.framing.Height(), kSettings.maxHeight + kSlack);
    }
    EXPECT_GE(FrameAt(GetParam(), cells, {15, 0, 20}).board.share, kSettings.followShare);
}

// As the board shrinks, the camera comes down to what is left of it.
TEST_P(BoardFramingTest, WhatIsLeftOfTheBoardIsFramedCloser) {
    const Framed big = FrameAt(GetParam(), Rectangle(16, 20), {2, 0, 0});
    const Framed left = FrameAt(GetParam(), Rectangle(6, 7), {2, 0, 0});
    EXPECT_LT(left.framing.Height(), big.framing.Height());
    EXPECT_GT(left.board.share, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Portraits, BoardFramingTest, ::testing::Values(9.0f / 16.0f, 9.0f / 19.5f));

// A camera that does not look down at the board steeply enough to put its far side on the band cannot
// frame it.
TEST(BoardFraming, ACameraLookingAcrossTheBoardCannotFrameIt) {
    for (const float pitch : {0.0f, 10.0f, -30.0f})
        EXPECT_FALSE(BoardFraming(platform::Quat::Euler({pitch, 0, 0}), 60.0f, 9.0f / 16.0f, kSettings).Usable()) << pitch;
    EXPECT_FALSE(BoardFraming(platform::Quat::Euler({70, 0, 20}), 35.0f, 9.0f / 16.0f, kSettings).Usable()) << "rolled";
    EXPECT_TRUE(BoardFraming(kLook, kFieldOfView, 9.0f / 16.0f, kSettings).Usable());
}

}  // namespace
