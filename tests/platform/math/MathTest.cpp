/*
 * Pins the numeric behaviour of the vector, float and quaternion helpers: how wide the approximate
 * compares are, where movement and interpolation stop, and how directions and Euler angles turn
 * into rotations. Rotations are judged mainly by where they send an axis, not by their components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {
namespace {

TEST(Vec3, ApproxEqualityUsesTheSquaredDistanceBound) {
    EXPECT_TRUE(ApproxEqual({0, 0, 0}, {0.000009f, 0, 0}));   // 8.1e-11 < 9.99999944e-11
    EXPECT_FALSE(ApproxEqual({0, 0, 0}, {0.000011f, 0, 0}));  // 1.21e-10
    EXPECT_TRUE(ApproxUnequal({1, 2, 3}, {1, 2, 3.001f}));
    EXPECT_FALSE(Vec3(0, 0, 0) == Vec3(0.000009f, 0, 0));     // exact compare for list searches
}

TEST(Vec3, MoveTowardsNeverPassesTheTarget) {
    EXPECT_EQ(MoveTowards({0, 0, 0}, {1, 0, 0}, 0.25f), Vec3(0.25f, 0, 0));
    // A step of 5 exceeds the distance of 1, so the result is the target itself.
    EXPECT_EQ(MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), Vec3(1, 0, 0));
    // The factor is capped at 1; uncapped, 2 would give x = 4.
    EXPECT_EQ(Lerp({0, 0, 0}, {2, 0, 0}, 2.0f), Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
}

TEST(MathUtil, ApproxEqualFloatIsRelative) {
    // A gap of 0.5 passes at a million (5e-7 of the value), while 0.00001 fails at 1 (1e-5 of it).
    EXPECT_TRUE(ApproxEqualFloat(1000000.0f, 1000000.5f));
    EXPECT_FALSE(ApproxEqualFloat(1.0f, 1.00001f));
    EXPECT_TRUE(ApproxEqualFloat(0.0f, 0.0f));
    // min() is the smallest positive normal float, not a negative number; even that differs from
    // zero.
    EXPECT_FALSE(ApproxEqualFloat(0.0f, std::numeric_limits<float>::min()));
}

TEST(Quat, FacingTable) {
    struct Case { Vec3 d; float yaw; };
    // Yaw grows from +z towards +x and is read as 0 to 360, so -x is 270 and not -90.
    const Case cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 0}, 270}};
    for (const Case& c : cases) {
        const Quat q = Quat::Facing(c.d);
        EXPECT_NEAR(q.EulerAngles().y, c.yaw, 1e-3f);
        const Vec3 forward = q * Vec3::Forward();
        EXPECT_NEAR(forward.x, c.d.x, 1e-5f);
        EXPECT_NEAR(forward.z, c.d.z, 1e-5f);
    }
}

TEST(Quat, EulerRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 350, 5}, {80, 120, 270}, {0, 0, 90}};
    for (const Vec3& e : cases) {
        const Quat q = Quat::Euler(e);
        // Different angle triples can mean the same rotation, so the angles aren't compared. Two
        // axes landing in the same place settle the whole rotation.
        const Quat back = Quat::Euler(q.EulerAngles());
        for (const Vec3& axis : {Vec3::Forward(), Vec3::Up()})
            EXPECT_LT(Distance(q * axis, back * axis), 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
}

}  // namespace
}  // namespace platform
