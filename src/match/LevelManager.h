#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class EnemyControll;
class GridManager;
class PlayerControlle;

namespace platform {
class Image;
}

// Draws the two fill bars (each character's share of all blocks) and decides the winner when the grid
// says too few free blocks are left. The grid says so from inside the capture, before the capturing
// character has counted its new blocks, so the winner is decided later in the same frame (late update),
// with that capture counted: otherwise the capture that ends the level would not count toward it. The
// level ends by block count once: later captures under the threshold are counted and change nothing.
// Scene manager singleton.
class LevelManager : public platform::Component {
  public:
    static platform::Ref<LevelManager> Instance;
    static constexpr float kFillStep = 0.1f;  // share of the remaining gap a bar closes each frame

    // Scene-set.
    platform::Ref<PlayerControlle> player;
    platform::Ref<EnemyControll> enemy;
    platform::Ref<platform::Image> playerBar;
    platform::Ref<platform::Image> enemyBar;

    platform::Ref<GridManager> grid;  // the level's grid, from start on
    std::int32_t allblockCount = 0;   // free blocks plus both characters' captured ones
    float playerFill = 0.0f;          // the bars' targets; both 0 on a board without blocks
    float enemyFill = 0.0f;

    bool Active() const { return active; }  // whether the bars follow their targets
    void SetActive(bool _active) { active = _active; }

    void LevelEnd();  // this frame's late update decides: at least as many captured blocks as the rival win
    int LevelEndCalls() const { return levelEndCalls; }  // every call, the ignored ones included

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void SetFill();
    void DecideLevelEnd();

    bool active = true;
    bool endRequested = false;
    bool ended = false;
    int levelEndCalls = 0;
};
