/*
 * Tests that a Ref tells a live, a destroyed and a never-set target apart, and that three claim
 * functions differ in who ends up as the static instance. The component kinds claim in Awake,
 * which runs within AddComponent, so the outcome can be read without stepping the engine.
 * Destruction is deferred: what Destroy was given is gone after the next Step. The static handles
 * outlive each test's Engine, so the tests that need an empty one reset it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Singleton.h"

namespace platform {
namespace {

struct GameKind : Component {
    static inline Ref<GameKind> instance;
    // Keeps the claim's result, so that a test can tell the winner from a later object that was
    // refused.
    bool took = false;
    void Awake() override { took = ClaimGameSingleton(instance, *this); }
};
struct SceneKind : Component {
    static inline Ref<SceneKind> instance;
    void Awake() override { ClaimSceneSingleton(instance, *this); }
};
struct RunKind : Component {
    static inline Ref<RunKind> instance;
    void Awake() override { ClaimPersistentSingleton(instance, *this); }
};

TEST(Ref, ReadsDestroyedOnceTheObjectIsGone) {
    Engine engine;
    SceneObject& object = engine.CreateObject("o");
    Component& component = object.AddComponent<SceneKind>();
    const Ref<SceneObject> objectRef(object);
    const Ref<Component> componentRef(component);
    // A handle that was never set is empty too, but must not read as destroyed.
    const Ref<SceneObject> unset;
    engine.Destroy(object);
    EXPECT_TRUE(objectRef);  // destroy takes effect at the end of the frame
    engine.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(objectRef.IsDestroyed());
    EXPECT_TRUE(componentRef.IsDestroyed());
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_FALSE(unset.IsDestroyed());
}

// Liveness tokens are reused once no handle holds them: handles kept across a whole scene's destroy and
// the next one's build (more tokens than one block of them) read the old objects as gone, the new as live.
TEST(Ref, HandlesToDestroyedObjectsStayGoneWhileTheirTokensAreReused) {
    constexpr int kObjects = 3000;
    Engine engine;
    std::vector<Ref<SceneObject>> old;
    std::vector<Ref<Component>> oldComponents;
    for (int i = 0; i < kObjects; ++i) {
        SceneObject& object = engine.CreateObject("old");
        old.emplace_back(object);
        oldComponents.emplace_back(object.AddComponent<SceneKind>());
    }
    // Dereferencing inside the loop is fine because destruction waits for Step; every handle still
    // points at a live object here.
    for (const auto& ref : old) engine.Destroy(*ref);
    engine.Step();
    std::vector<Ref<SceneObject>> fresh;
    // Object handles are given up one by one while all component handles stay held, so both reused
    // and still-held tokens are in play as the new objects are built.
    for (int i = 0; i < kObjects; ++i) {
        old.pop_back();  // its token is free for the next object
        fresh.emplace_back(engine.CreateObject("new"));
        fresh.back()->AddComponent<SceneKind>();
    }
    EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](const auto& r) { return r && r->Name() == "new"; }));
    EXPECT_TRUE(std::all_of(oldComponents.begin(), oldComponents.end(), [](const auto& r) { return r.IsDestroyed(); }));
}

TEST(Singleton, GameKindKeepsTheFirstLiveOneAndReplacesADestroyedOne) {
    // Without this, a handle left in the static by an earlier run could decide the first claim.
    GameKind::instance.Reset();
    Engine engine;
    GameKind& first = engine.CreateObject("a").AddComponent<GameKind>();
    GameKind& second = engine.CreateObject("b").AddComponent<GameKind>();
    EXPECT_TRUE(first.took);
    EXPECT_FALSE(second.took);
    EXPECT_EQ(GameKind::instance.Get(), &first);
    // Destroys the whole object; its component goes with it, which the handle to the component
    // then shows.
    engine.Destroy(first.gameObject());
    engine.Step();
    EXPECT_TRUE(GameKind::instance.IsDestroyed());  // "refers to a destroyed object"
    GameKind& third = engine.CreateObject("c").AddComponent<GameKind>();
    EXPECT_TRUE(third.took);
    EXPECT_EQ(GameKind::instance.Get(), &third);
}

TEST(Singleton, SceneKindAlwaysTakesTheInstance) {
    Engine engine;
    engine.CreateObject("a").AddComponent<SceneKind>();
    SceneKind& second = engine.CreateObject("b").AddComponent<SceneKind>();
    EXPECT_EQ(SceneKind::instance.Get(), &second);
}

TEST(Singleton, RunKindDestroysASecondOneAndSurvivesLoads) {
    RunKind::instance.Reset();
    Engine engine;
    SceneObject& parent = engine.CreateObject("scene root");
    // Starts under a parent that is later destroyed, so it can survive only if the claim detaches
    // it.
    RunKind& first = engine.CreateObject("a", &parent.transform()).AddComponent<RunKind>();
    SceneObject& secondObject = engine.CreateObject("b");
    secondObject.AddComponent<RunKind>();
    // Taken before the step, since the plain reference may not be used once the object is gone.
    const Ref<SceneObject> second(secondObject);
    EXPECT_EQ(RunKind::instance.Get(), &first);
    EXPECT_EQ(first.transform().Parent(), nullptr);  // moved to the root to survive on its own
    engine.Step();
    EXPECT_FALSE(second);
    engine.DestroyAllExceptSurvivors();
    EXPECT_EQ(RunKind::instance.Get(), &first);
    EXPECT_EQ(engine.FindObject("scene root"), nullptr);
    RunKind::instance.Reset();
}

}  // namespace
}  // namespace platform
