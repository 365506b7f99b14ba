#include <gtest/gtest.h>

#include <cmath>

#include "obstacles/Boat.h"

namespace {

using platform::Vec3;

// The search ring: nine offsets of length 3, −180° to 180° in steps of 45°, tested in this order.
TEST(BoatTest, TheSearchRingRunsFromMinusXRoundToMinusXAgain) {
    const float d = 3.0f * std::sqrt(0.5f);
    const Vec3 expected[] = {{-3, 0, 0}, {-d, 0, -d}, {0, 0, -3}, {d, 0, -d}, {3, 0, 0},
                             {d, 0, d},  {0, 0, 3},   {-d, 0, d}, {-3, 0, 0}};
    const auto ring = Boat::GetPointsInAgle(360.0f, 8, 3.0f, 0.0f);
    ASSERT_EQ(ring.size(), 9u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_NEAR(ring[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(ring[i].z, expected[i].z, 1e-5f) << i;
        EXPECT_EQ(ring[i].y, 0.0f) << i;
    }
}

// Other counts, radii and headings: a 90° fan of three points around +Z (90°), radius 2.
TEST(BoatTest, TheRingFollowsItsCountRadiusAndHeading) {
    const float d = 2.0f * std::sqrt(0.5f);
    const auto fan = Boat::GetPointsInAgle(90.0f, 2, 2.0f, 90.0f);
    const Vec3 expected[] = {{d, 0, d}, {0, 0, 2}, {-d, 0, d}};
    ASSERT_EQ(fan.size(), 3u);
    for (std::size_t i = 0; i < fan.size(); ++i) EXPECT_TRUE(platform::ApproxEqual(fan[i], expected[i])) << i;
    EXPECT_EQ(Boat::GetPointsInAgle(360.0f, 0, 3.0f, 0.0f).size(), 1u);
    EXPECT_TRUE(Boat::GetPointsInAgle(360.0f, -1, 3.0f, 0.0f).empty());
}

}  // namespace
