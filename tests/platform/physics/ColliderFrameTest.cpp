#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/physics/PhysicsTestScene.h"

namespace platform::testing {
namespace {

std::uint32_t Bits(const float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// A centred shape's frame skips the rotation of its zero offset: the origin must be the same bit for bit as
// with the rotation done, for rotations of every sign (zero parts, -0, near-degenerate ones) and positions
// with -0 in them, and for offsets that are not +0 (an off-centre shape, a mirrored one: -0).
TEST(ColliderFrameTest, TheOriginIsTheSameBitForBitAsWithTheOffsetRotated) {
    PhysicsScene scene;
    BoxCollider& box = scene.Box("box", {});
    std::mt19937 random(9);
    std::uniform_real_distribution<float> part(-1.0f, 1.0f), place(-300.0f, 300.0f);
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -1e-30f};
    std::uniform_int_distribution<int> special(-4, 5);  // below 0: a random part
    const auto pick = [&](std::uniform_real_distribution<float>& d) {
        const int k = special(random);
        return k < 0 ? d(random) : specials[k];
    };
    const Vec3 centres[] = {{}, {0, 0.5f, 0}};
    const Vec3 scales[] = {Vec3::One(), {-1, 1, 1}, {0.5f, 2, 0}};
    for (const Vec3& centre : centres)
        for (const Vec3& scale : scales)
            for (int i = 0; i < 300; ++i) {
                Quat q{pick(part), pick(part), pick(part), pick(part)};
                const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                if (length > 1e-3f) q = {q.x / length, q.y / length, q.z / length, q.w / length};
                const Vec3 position{pick(place), pick(place), pick(place)};
                box.center = centre;
                box.transform().SetLocalScale(scale);
                box.transform().SetRotation(q);
                box.transform().SetPosition(position);
                const Transform::World& world = box.transform().WorldPose();
                const Vec3 rotated = world.position + world.rotation * centre.Scaled(world.scale);
                const Vec3 origin = box.WorldFrame().origin;
                ASSERT_EQ(Bits(origin.x), Bits(rotated.x)) << i;
                ASSERT_EQ(Bits(origin.y), Bits(rotated.y)) << i;
                ASSERT_EQ(Bits(origin.z), Bits(rotated.z)) << i;
            }
}

}  // namespace
}  // namespace platform::testing
