/*
 * Tests the transform hierarchy and the active state that objects inherit through it. World poses
 * are worked out from the parent chain, and changing parents rewrites the local values so that the
 * world pose stays put. The conversion of a world point into a parent's frame is held to exact
 * bits, the other poses to a small tolerance. The last two tests cover component searches up and
 * down the tree and how one inactive ancestor switches off all below it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/Engine.h"

namespace platform {
namespace {

// Compares axis by axis with a tolerance, since a rotation built from angles leaves tiny
// remainders where the ideal value is 0.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldFollowsTheParentAndReparentingKeepsTheWorldPose) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("p");
    SceneObject& child = engine.CreateObject("c", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quat::Euler({0, 90, 0}));
    parent.transform().SetLocalScale({2, 2, 2});
    // Traced through the parent: (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and moves by 10
    // to (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().Position(), {12, 0, 0});  // local +Z turned to +X, scaled by 2
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().Position(), {12, 0, 0});
    // The parent's scale of 2 is folded into the child, whose own scale was 1, so that its world
    // size does not change.
    ExpectNear(child.transform().LocalScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform());
    // The way back: 12 - 10 leaves (2, 0, 0), which turns back to (0, 0, 2) and divides by 2 to
    // (0, 0, 1).
    ExpectNear(child.transform().LocalPosition(), {0, 0, 1});
    EXPECT_EQ(parent.transform().Find("c"), &child.transform());
}

// The bits of every component, so that -0 and +0 differ and a NaN equals itself.
std::array<std::uint32_t, 3> Bits(const Vec3& v) {
    std::array<std::uint32_t, 3> bits{};
    // Copies twelve bytes, so this relies on Vec3 beginning with its three floats, unpadded.
    std::memcpy(bits.data(), &v, sizeof bits);
    return bits;
}

// A point into a parent's frame is the same floats as the whole product, whatever shortcut an unrotated
// parent takes: zeros of either sign, infinities and NaNs included.
TEST(Transform, APointIntoTheParentsFrameIsTheFullProductBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Quat rotation;
        Vec3 position, scale;
    } parents[] = {
        {Quat::Identity(), {0, 0, 0}, {1, 1, 1}},
        {Quat(-0.0f, 0.0f, -0.0f, 1.0f), {3.5f, -2, 0.25f}, {1, 1, 1}},
        {Quat::Identity(), {1, 2, 3}, {2, 0, -0.5f}},
        {Quat::Euler({0, 90, 0}), {10, 0, 0}, {1, 1, 1}},
        {Quat::Euler({30, -45, 10}), {-4, 1, 7}, {1.5f, 1, 3}},
    };
    // Some points equal a parent's position on all axes or on two, such as (3.5, -2, 0.25) and
    // (3.5, 5, 0.25) for the second parent, so that differences of exactly zero go through the
    // rotation too.
    const Vec3 points[] = {{1, 2, 3},       {0, 0, 0},          {-0.0f, 5, -0.0f}, {3.5f, -2, 0.25f},
                           {1e-30f, -7, 2}, {inf, 1, 2},        {1, nan, 2},       {-inf, -0.0f, 0},
                           {3.5f, 5, 0.25f}, {1e30f, -1e30f, 4}};
    for (const auto& p : parents) {
        Engine engine;
        Transform& parent = engine.CreateObject("p").transform();
        parent.SetLocalRotation(p.rotation);
        parent.SetLocalPosition(p.position);
        parent.SetLocalScale(p.scale);
        for (const Vec3& world : points) {
            // The reference result always goes the long way: subtract the position, apply the
            // inverse rotation, then divide by the scale. The parent has no parent of its own, so
            // its world pose is its local one.
            const Vec3 turned = parent.Rotation().Inverse() * (world - parent.Position());
            // An axis with scale 0 gives 0 instead of infinity or NaN. Under the third parent,
            // (3.5, -2, 0.25) differs by (2.5, -4, -2.75), and the scale (2, 0, -0.5) makes that
            // (1.25, 0, 5.5).
            const auto divide = [](const float a, const float b) { return b == 0.0f ? 0.0f : a / b; };
            const Vec3 expected{divide(turned.x, p.scale.x), divide(turned.y, p.scale.y), divide(turned.z, p.scale.z)};
            EXPECT_EQ(Bits(parent.InverseTransformPoint(world)), Bits(expected))
                << "point " << world.x << ", " << world.y << ", " << world.z << " under " << p.position.x;
        }
    }
}

TEST(SceneObject, ComponentLookupAndActiveInHierarchy) {
    struct A : Component {};
    struct B : Component {};
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    A& a = root.AddComponent<A>();
    SceneObject& leaf = engine.CreateObject("leaf", &root.transform());
    B& b = leaf.AddComponent<B>();
    EXPECT_EQ(leaf.GetComponentInParent<A>(), &a);
    EXPECT_EQ(root.GetComponentInChildren<B>(), &b);
    EXPECT_EQ(engine.FindObjectsOfType<B>(), std::vector<B*>{&b});
    // Leaf's own flag stays on, yet searches from the root and across the engine must stop finding
    // its component.
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_EQ(root.GetComponentInChildren<B>(), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<B>().empty());
}

// An object's answer follows every change above it, whether or not it was read just before: its own flag,
// an ancestor's, and a move to another parent (inactive or not), one change at a time.
TEST(SceneObject, ActiveInHierarchyFollowsEveryChangeAboveIt) {
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& mid = engine.CreateObject("mid", &root.transform());
    SceneObject& leaf = engine.CreateObject("leaf", &mid.transform());
    SceneObject& off = engine.CreateObject("off");
    off.SetActive(false);
    // The steps build on each other: each row starts from the state the previous one left, so
    // their order matters and a new row shifts what follows it.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool leafActive;
        bool midActive;
    } steps[] = {
        {"nothing yet", [] {}, true, true},
        {"root off", [&] { root.SetActive(false); }, false, false},
        {"root on", [&] { root.SetActive(true); }, true, true},
        {"mid off", [&] { mid.SetActive(false); }, false, false},
        {"leaf off too", [&] { leaf.SetActive(false); }, false, false},
        {"mid on", [&] { mid.SetActive(true); }, false, true},
        {"leaf on", [&] { leaf.SetActive(true); }, true, true},
        {"leaf under the inactive root", [&] { leaf.transform().SetParent(&off.transform()); }, false, true},
        {"that root on", [&] { off.SetActive(true); }, true, true},
        {"leaf back under mid, that root off", [&] {
             // Leaf has to leave before its old parent is switched off; the step then shows that
             // the old parent no longer affects it.
             leaf.transform().SetParent(&mid.transform());
             off.SetActive(false);
         }, true, true},
        {"mid under the inactive root", [&] { mid.transform().SetParent(&off.transform()); }, false, false},
        {"mid a root of its own", [&] { mid.transform().SetParent(nullptr); }, true, true},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(leaf.ActiveInHierarchy(), step.leafActive) << step.change;
        EXPECT_EQ(mid.ActiveInHierarchy(), step.midActive) << step.change;
    }
    // The parent has been inactive since an earlier step, so the new object must start out
    // inactive in the hierarchy without any change to trigger it.
    SceneObject& born = engine.CreateObject("born under an inactive parent", &off.transform());
    EXPECT_FALSE(born.ActiveInHierarchy());
}

}  // namespace
}  // namespace platform
