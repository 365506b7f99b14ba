#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "characters/BoardCover.h"
#include "characters/BoardProjection.h"
#include "platform/math/Quat.h"
#include "platform/render/CameraView.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// A board off the grid's integers, with holes, notches and a stray block: few rows alike.
std::vector<Vec2> Holed() {
    std::vector<Vec2> cells;
    for (int x = 0; x < 37; ++x)
        for (int z = 0; z < 29; ++z)
            if ((x * 7 + z * 3) % 11 != 0 && !(x > 30 && z < 6)) cells.push_back({x - 4.5f, z + 0.25f});
    cells.push_back({50 - 4.5f, 40.25f});
    return cells;
}

std::vector<Vec2> Rectangle(const int width, const int depth) {
    std::vector<Vec2> cells;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z) cells.push_back({static_cast<float>(x), static_cast<float>(z)});
    return cells;
}

// The share is the one the blocks cover one by one, seen by cameras over the board, beside it, across its
// edges and with blocks behind the eye.
TEST(BoardCover, SharesWhatTheBlocksCoverOneByOne) {
    struct Eye {
        Vec3 at;
        Vec3 degrees;
        float fov, aspect;
    };
    const Eye eyes[] = {{{10, 12, -8}, {60, 0, 0}, 60, 0.5625f},     {{14, 30, 0}, {75, 20, 0}, 45, 0.5625f},
                        {{2, 3, 5}, {35, 80, 0}, 70, 1.7f},          {{12, 2, 12}, {10, 200, 0}, 90, 1.0f},
                        {{-30, 8, -30}, {20, 45, 0}, 30, 0.75f},      {{12, 40, 10}, {90, 0, 0}, 60, 0.5625f},
                        {{40, 1, 40}, {0, 0, 0}, 60, 1.0f},           {{15, 20, 10}, {70, 0, 0}, 40, 0.4615f}};
    for (const std::vector<Vec2>& cells : {Holed(), Rectangle(30, 40)}) {
        BoardCover cover;
        cover.Set(cells);
        for (const Eye& e : eyes) {
            const platform::CameraView view =
                platform::CameraView::Of(e.at, platform::Quat::Euler(e.degrees), e.fov, e.aspect, 0.3f, 1000.0f);
            const float share = BoardProjection::Measure(view, cells, {}, -0.5f).share;
            EXPECT_NEAR(cover.Share(view, -0.5f), share, 2e-4f) << "eye at " << e.at.x << ", " << e.at.y << ", " << e.at.z;
        }
    }
    BoardCover whole;
    whole.Set(Rectangle(30, 40));
    EXPECT_EQ(whole.Rectangles(), 1u);
}

// The middle near a point is the blocks' mean weighed by their nearness, block by block.
TEST(BoardCover, MiddleNearIsTheBlocksMeanWeighedByNearness) {
    const std::vector<Vec2> cells = Holed();
    BoardCover cover;
    cover.Set(cells);
    struct Near {
        Vec2 at;
        float scale;
    };
    for (const Near n : {Near{{3, 4}, 6.0f}, Near{{-6, 30}, 3.5f}, Near{{29, -2}, 12.0f}, Near{{10, 10}, 0.4f},
                         Near{{0, 0}, 300.0f}}) {
        double weight = 0.0, x = 0.0, z = 0.0;
        for (const Vec2 c : cells) {
            const double d2 = (c.x - n.at.x) * (c.x - n.at.x) + (c.y - n.at.y) * (c.y - n.at.y);
            const double w = std::exp(-0.5 * d2 / (n.scale * n.scale));
            weight += w;
            x += w * c.x;
            z += w * c.y;
        }
        const std::optional<Vec2> middle = cover.MiddleNear(n.at, n.scale);
        ASSERT_TRUE(middle) << n.at.x << ", " << n.at.y;
        EXPECT_NEAR(middle->x, x / weight, 1e-3f) << n.at.x << ", " << n.at.y << " on " << n.scale;
        EXPECT_NEAR(middle->y, z / weight, 1e-3f) << n.at.x << ", " << n.at.y << " on " << n.scale;
    }
    EXPECT_FALSE(cover.MiddleNear({500, 500}, 5.0f)) << "a board far away on that scale weighs nothing";
    EXPECT_FALSE(BoardCover{}.MiddleNear({0, 0}, 5.0f)) << "nor does no board";
}

// A cover asked again and again, as a camera asks it frame after frame (along one axis, then the other,
// on another scale, over another board), answers to the bit what a fresh one answers.
TEST(BoardCover, MiddleNearDependsOnNothingAskedBefore) {
    const std::vector<std::vector<Vec2>> boards{Holed(), Rectangle(30, 40)};
    BoardCover reused;
    for (const std::vector<Vec2>& cells : boards) {
        reused.Set(cells);
        for (const auto& [at, scale] : std::vector<std::pair<Vec2, float>>{
                 {{3, 4}, 6.0f}, {{3, 5}, 6.0f}, {{3, 6}, 6.0f}, {{4, 6}, 6.0f}, {{5, 6}, 6.0f}, {{5, 6}, 7.5f},
                 {{5, 7}, 7.5f}, {{5, 7}, 0.4f}, {{5, 8}, 0.4f}}) {
            BoardCover fresh;
            fresh.Set(cells);
            const std::optional<Vec2> expected = fresh.MiddleNear(at, scale);
            const std::optional<Vec2> middle = reused.MiddleNear(at, scale);
            ASSERT_EQ(middle.has_value(), expected.has_value());
            if (!expected) continue;
            EXPECT_EQ(middle->x, expected->x) << at.x << ", " << at.y << " on " << scale;
            EXPECT_EQ(middle->y, expected->y) << at.x << ", " << at.y << " on " << scale;
        }
    }
}

}  // namespace
