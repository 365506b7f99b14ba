#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace platform {
namespace {

// A row of four blocks; switches turn two of them off for queries without touching their components.
TEST(ColliderSwitchTest, SwitchedOffCollidersAreSeenByNoQueryUntilSwitchedOn) {
    EngineConfig config;
    config.fixedDelta = 0.02f;
    Engine engine(config);
    std::vector<Collider*> blocks;
    for (int x = 0; x < 4; ++x) {
        SceneObject& o = engine.CreateObject("block");
        o.transform().SetPosition({static_cast<float>(x), 0, 0});
        blocks.push_back(&o.AddComponent<BoxCollider>());
    }
    auto& physics = engine.Get<PhysicsWorld>();
    const auto rayAt = [&](const float x) { return physics.Raycast({x, 2, 0}, {0, -1, 0}, nullptr, 5.0f); };
    const std::vector<std::uint32_t> off{physics.SwitchOf(*blocks[1]), physics.SwitchOf(*blocks[2]),
                                         PhysicsWorld::kNoSwitch, 12345};
    physics.SwitchOff(off);  // unknown slots are ignored
    EXPECT_TRUE(rayAt(0));
    EXPECT_FALSE(rayAt(1));
    EXPECT_FALSE(rayAt(2));
    EXPECT_TRUE(rayAt(3));
    EXPECT_FALSE(physics.CheckSphere({1.5f, 0, 0}, 0.2f));
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 1.2f), (std::vector<Collider*>{blocks[0], blocks[3]}));
    EXPECT_TRUE(blocks[1]->Enabled());
    EXPECT_FALSE(physics.SwitchedOn(*blocks[1]));

    physics.SwitchOn(*blocks[1]);
    EXPECT_TRUE(rayAt(1));
    blocks[1]->SetEnabled(false);  // both must be on
    EXPECT_FALSE(rayAt(1));
}

}  // namespace
}  // namespace platform
