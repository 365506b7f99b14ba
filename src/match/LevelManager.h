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
// says too few free blocks are left. The level ends by block count once: later captures under the
// threshold are counted and change nothing. Scene manager singleton.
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

    void LevelEnd();  // the player wins with at least as many captured blocks as the rival
    int LevelEndCalls() const { return levelEndCalls; }  // every call, the ignored ones included

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SetFill();

    bool active = true;
    bool ended = false;
    int levelEndCalls = 0;
};
