#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace platform {
namespace {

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
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().Position(), {12, 0, 0});  // local +Z turned to +X, scaled by 2
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().Position(), {12, 0, 0});
    ExpectNear(child.transform().LocalScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().LocalPosition(), {0, 0, 1});
    EXPECT_EQ(parent.transform().Find("c"), &child.transform());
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
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_EQ(root.GetComponentInChildren<B>(), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<B>().empty());
}

}  // namespace
}  // namespace platform
