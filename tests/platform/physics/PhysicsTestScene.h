#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform::testing {

// A headless engine with one physics step per frame and the game's two layers named.
struct PhysicsScene {
    static constexpr int kBlockLayer = 8;
    static constexpr int kEdgeLayer = 9;

    PhysicsScene() : engine(Config()) {
        engine.settings().layers[kBlockLayer] = "Block";
        engine.settings().layers[kEdgeLayer] = "Edge";
    }
    static EngineConfig Config() {
        EngineConfig config;
        config.fixedDelta = 0.02f;
        return config;
    }

    PhysicsWorld& physics() { return engine.Get<PhysicsWorld>(); }
    std::uint32_t Mask(const std::string& layer) const { return engine.settings().GetMask({layer}); }

    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3::One(),
                     const int layer = 0) {
        BoxCollider* box = nullptr;
        engine.Construct([&] {  // fields set before awake, as a scene load does
            SceneObject& object = engine.CreateObject(name);
            object.SetLayer(layer);
            object.transform().SetPosition(position);
            box = &object.AddComponent<BoxCollider>();
            box->size = size;
        });
        return *box;
    }
    // Unit blocks on the layer "Block" at integer x, z in [0, side), centred on y = 0.
    std::vector<BoxCollider*> Board(const int side) {
        std::vector<BoxCollider*> blocks;
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z)
                blocks.push_back(&Box("block_" + std::to_string(x) + "_" + std::to_string(z),
                                      {static_cast<float>(x), 0, static_cast<float>(z)}, Vec3::One(),
                                      kBlockLayer));
        return blocks;
    }
    void Steps(const int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    Engine engine;
};

// Notes every entry event as "<self> <trigger|collision> <other> <other's tag>".
class ContactLog : public Component {
  public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter(const Contact& c) override { Note("trigger", c); }
    void OnCollisionEnter(const Contact& c) override { Note("collision", c); }

  private:
    void Note(const char* kind, const Contact& c) {
        const bool transformMatches = c.other && c.otherTransform == &c.other->transform();
        log_.push_back(gameObject().Name() + " " + kind + " " + (c.other ? c.other->Name() : "?") + " " +
                       c.otherTag + (transformMatches ? "" : " (bad transform)"));
    }
    std::vector<std::string>& log_;
};

// Moves its object by a fixed velocity every physics step, as the game's movers do.
class StepMover : public Component {
  public:
    explicit StepMover(const Vec3& v) : velocity(v) {}
    void FixedUpdate() override {
        transform().SetPosition(transform().Position() + velocity * time().FixedDeltaTime());
    }
    Vec3 velocity;
};

}  // namespace platform::testing
