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
    const auto ring = Boat::GetPointsInAgle(360.0f, 3.0f, 0.0f);
    ASSERT_EQ(ring.size(), 9u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_NEAR(ring[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(ring[i].z, expected[i].z, 1e-5f) << i;
        EXPECT_EQ(ring[i].y, 0.0f) << i;
    }
}

}  // namespace
