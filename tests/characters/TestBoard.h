#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace testboard {

// Layers the board uses, as the project's settings name them.
inline constexpr int kEdgeLayer = 8;
inline constexpr int kBlockLayer = 9;

inline platform::EngineConfig FixedStep(const float dt = 0.02f) {
    platform::EngineConfig c;
    c.fixedDelta = dt;
    c.fixedStep = 0.02f;
    return c;
}

// Names the board's layers (and adds the physics world when the engine's standard services lack it).
inline void NameLayers(platform::Engine& engine) {
    if (!engine.Find<platform::PhysicsWorld>()) engine.AddService(std::make_unique<platform::PhysicsWorld>(engine));
    engine.settings().layers[kEdgeLayer] = "Edge";
    engine.settings().layers[kBlockLayer] = "Block";
}

// A block of the board: a unit box on the layer "Block" whose top is at y = 0, where characters walk.
inline platform::SceneObject& AddBlock(platform::Engine& engine, const int x, const int z) {
    platform::SceneObject& block = engine.CreateObject("block " + std::to_string(x) + "," + std::to_string(z));
    block.SetLayer(kBlockLayer);
    block.transform().SetPosition({static_cast<float>(x), -0.5f, static_cast<float>(z)});
    block.AddComponent<platform::BoxCollider>();
    return block;
}

// Blocks on every grid point of [x0, x1] × [z0, z1].
inline std::vector<platform::SceneObject*> AddBlocks(platform::Engine& engine, const int x0, const int z0,
                                                     const int x1, const int z1) {
    std::vector<platform::SceneObject*> blocks;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) blocks.push_back(&AddBlock(engine, x, z));
    return blocks;
}

inline std::shared_ptr<const platform::AnimatorController> CharacterAnimator() {
    auto c = std::make_shared<platform::AnimatorController>();
    using P = platform::AnimatorController::ParameterType;
    for (const char* name : {"Idle", "Run", "Dance", "Fall"}) {
        c->parameters.push_back({name, P::Trigger, false});
        c->states.push_back({name, 1.0f, std::string(name) != "Fall"});
        c->transitions.push_back({"", name, {{name, true}}, std::nullopt, false});
    }
    return c;
}

}  // namespace testboard
