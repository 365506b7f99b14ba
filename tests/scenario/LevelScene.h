#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/EreaManager.h"
#include "capture/GridManager.h"
#include "characters/EnemyControll.h"
#include "characters/MovmenetPath.h"
#include "characters/PlayerControlle.h"
#include "characters/PlayerMovment.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/LevelScenes.h"
#include "tiles/Block.h"

namespace scenario {

// The scene's wiring is checked by a test of its own; a missing part ends the run here.
template <class T>
T& Checked(T* p) {
    if (!p) std::abort();
    return *p;
}

// A level as the game ships it (Level1 unless a fixture names another), loaded headless through
// the scene manager, with scripted input. Every level's board is 11 × 15 blocks, (0, 0) to (10, 14); the
// player starts at (2, 0) heading right along the bottom side, the rival at (8, 14) heading left along
// the top side; both stand until switched on.
class LevelScene : public ::testing::Test {
  protected:
    explicit LevelScene(const char* scene = "Level1") {
        auto scripted = std::make_unique<platform::ScriptedInput>();
        input = scripted.get();
        engine.Get<platform::Input>().SetSource(std::move(scripted));
        auto& scenes = engine.Get<platform::SceneManager>();
        EXPECT_EQ(scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
        EXPECT_EQ(support::LevelScenes::LoadNow(scenes, scene), "");
        player = One<PlayerControlle>();
        rival = One<EnemyControll>();
        game = One<GameController>();
        edges = EdgeManager_2::Instance.Get();
        grid = GridManager::Instance.Get();
        blocks = engine.FindObjectsOfType<Block>();
        engine.RunFrames(10);  // blocks registered, the trackers' start rays cast
    }

    template <class T>
    T* One() const {
        const std::vector<T*> all = engine.FindObjectsOfType<T>();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }

    static platform::Vec3 At(const Character& c) { return c.transform().Position(); }
    static EreaManager& Tracker(const Character& c) { return Checked(c.ereaManager.Get()); }
    static PlayerMovment& Movement(const Character& c) { return Checked(c.movement.Get()); }
    static MovmenetPath& Trail(const Character& c) { return Checked(c.GetComponent<MovmenetPath>()); }

    // One frame of finger drag toward a board direction (x, z): a full axis unit.
    void Steer(const platform::Vec3& direction) { input->Drag(direction.x * 10.0f, direction.z * 10.0f, 1); }

    // Steps until the condition holds (checked after every frame); false after maxFrames.
    bool RunUntil(const std::function<bool()>& done, const int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step();
            if (done()) return true;
        }
        return false;
    }

    // The blocks whose colliders a capture switched off, as (x, z) grid points.
    std::vector<std::pair<int, int>> CapturedBlocks() const {
        std::vector<std::pair<int, int>> out;
        for (const Block* b : blocks)
            if (!b->ColliderOn())
                out.emplace_back(Round(b->Position().x), Round(b->Position().z));
        return out;
    }
    static int Round(const float v) { return static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f); }

    platform::testing::TempDataFolder data;  // each test starts from a fresh store
    platform::Engine engine;
    platform::ScriptedInput* input = nullptr;
    PlayerControlle* player = nullptr;
    EnemyControll* rival = nullptr;
    GameController* game = nullptr;
    EdgeManager_2* edges = nullptr;
    GridManager* grid = nullptr;
    std::vector<Block*> blocks;
};

}  // namespace scenario
