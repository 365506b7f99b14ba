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

// Boards built and destroyed over and over (a level after another) reuse the slots of the colliders gone,
// lowest first: the array stays as long as the most colliders alive at once, each new board's blocks get
// consecutive slots, and a slot switched off by its last owner starts on again.
TEST(ColliderSwitchTest, NewBoardsReuseTheSlotsOfDestroyedOnesInOrderAndSwitchedOn) {
    EngineConfig config;
    config.fixedDelta = 0.02f;
    Engine engine(config);
    auto& physics = engine.Get<PhysicsWorld>();
    std::vector<std::uint32_t> first;
    for (int board = 0; board < 50; ++board) {
        std::vector<SceneObject*> objects;
        std::vector<std::uint32_t> slots;
        for (int x = 0; x < 4; ++x) {
            SceneObject& o = engine.CreateObject("block");
            o.transform().SetPosition({static_cast<float>(x), 0, 0});
            slots.push_back(physics.SwitchOf(o.AddComponent<BoxCollider>()));
            objects.push_back(&o);
        }
        if (board == 0) first = slots;
        ASSERT_EQ(slots, first) << "board " << board;
        for (std::size_t i = 1; i < slots.size(); ++i) EXPECT_EQ(slots[i], slots[0] + i);
        EXPECT_TRUE(physics.Raycast({1, 2, 0}, {0, -1, 0}, nullptr, 5.0f)) << "board " << board;
        physics.SwitchOff(slots);
        for (SceneObject* o : objects) engine.Destroy(*o);
        engine.Step();
    }
}

}  // namespace
}  // namespace platform
