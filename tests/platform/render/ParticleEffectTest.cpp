/*
 * Plays particle bursts in an engine stepped by 0.1 s a frame, so lifetimes turn into exact frame
 * counts. One effect is spawned from a prefab and destroys its object when the burst ends; the
 * other sits in the scene, inactive at first, and stays after playing.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/Prefab.h"

namespace platform {
namespace {

EngineConfig Config() {
    EngineConfig c;
    c.fixedDelta = 0.1f;
    return c;
}

TEST(ParticleEffectTest, TemplateBurstsAndRemovesItself) {
    Engine engine(Config());
    const CodePrefab effect("burst", [](SceneObject& root) {
        auto& p = root.AddComponent<ParticleEffect>();
        p.count = 8;
        p.lifetime = 0.5f;
    });
    SceneObject& spawned = engine.Instantiate(effect, Vec3{0, 1, 0}, Quat::Identity());
    const Ref<SceneObject> ref(spawned);
    const ParticleEffect* burst = spawned.GetComponent<ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    const auto& particles = burst->Particles();
    ASSERT_EQ(particles.size(), 8u);
    engine.Step();
    for (const auto& p : particles) EXPECT_GT(Distance(p.position, Vec3{0, 1, 0}), 0.1f);  // thrown out
    // Four frames make 0.4 s of the 0.5 s lifetime, so the object still exists; the fifth step
    // reaches 0.5 s and clears the ref.
    engine.RunFrames(3);
    EXPECT_TRUE(ref);
    engine.Step();
    EXPECT_FALSE(ref);
}

TEST(ParticleEffectTest, SceneEffectWaitsForActivationAndStays) {
    Engine engine(Config());
    SceneObject& object = engine.CreateObject("win effect");
    object.SetActive(false);
    auto& p = object.AddComponent<ParticleEffect>();
    p.destroyWhenDone = false;
    p.lifetime = 0.2f;
    // These 0.3 s exceed the 0.2 s lifetime, so a burst played while inactive would show in the
    // count.
    engine.RunFrames(3);
    EXPECT_EQ(p.BurstsPlayed(), 0);
    object.SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    engine.RunFrames(5);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.BurstsPlayed(), 1);
    EXPECT_FALSE(object.IsPendingDestroy());
}

}  // namespace
}  // namespace platform
