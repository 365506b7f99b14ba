/*
 * While active, turns the captured and free block counts into two shares each frame and eases the
 * bars toward them. A request to end the level only sets a flag; the late update acts on it,
 * compares the characters' counts and reports the result to GameController. Deciding also stops
 * the bars and both characters, and a second flag keeps it from running again.
 */
#include "match/LevelManager.h"


#include "capture/GridManager.h"
#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "match/GameController.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"
#include "platform/ui/Image.h"

platform::Ref<LevelManager> LevelManager::Instance;

namespace {

// The bars move a fixed share of the gap per frame, not per second: the same on any frame rate's frame.
void MoveBar(platform::Image* bar, const float target) {
    if (!bar) return;
    // A bar at 0 with target 0.5 goes to 0.05, then 0.095: it nears the target without passing it.
    bar->fillAmount += (target - bar->fillAmount) * LevelManager::kFillStep;
}

int Captured(const Character* c) { return c ? c->BlocksCount() : 0; }

}  // namespace

void LevelManager::Awake() { platform::ClaimSceneSingleton(Instance, *this); }

void LevelManager::Start() { grid = GridManager::Instance; }

void LevelManager::Update() {
    if (active) SetFill();
}

void LevelManager::SetFill() {
    const int p = Captured(player.Get());
    const int e = Captured(enemy.Get());
    const GridManager* board = grid.Get();
    const int f = board ? board->ActiveBlocksCount() : 0;
    // With 6 free blocks and 3 and 1 captured, the total is 10 and the targets are 0.3 and 0.1.
    allblockCount = f + p + e;
    // A board without blocks has no shares: both targets stay at 0 instead of dividing by zero.
    playerFill = allblockCount > 0 ? static_cast<float>(p) / static_cast<float>(allblockCount) : 0.0f;
    enemyFill = allblockCount > 0 ? static_cast<float>(e) / static_cast<float>(allblockCount) : 0.0f;
    MoveBar(playerBar.Get(), playerFill);
    MoveBar(enemyBar.Get(), enemyFill);
}

void LevelManager::LevelEnd() {
    ++levelEndCalls;
    endRequested = true;
}

void LevelManager::LateUpdate() {
    if (endRequested && !ended) DecideLevelEnd();
}

void LevelManager::DecideLevelEnd() {
    ended = true;
    GameController* game = GameController::instance.Get();
    // Only strictly fewer blocks lose: 12 against 12 is a win. A character that is not set counts
    // as 0.
    if (Captured(player.Get()) < Captured(enemy.Get())) {
        if (game) game->PlayerLose(LoseCause::Share);
        platform::Log::Line("LeveL End Player Lose");
    } else {
        if (game) game->PlayerWin(WinCause::Share);
        platform::Log::Line("LeveL End Player Win");
    }
    if (!game) platform::Log::Warning("no GameController to end the level on");
    // GameController ignores the report if the level had already ended another way; the bars and
    // characters stop all the same.
    active = false;
    if (EnemyControll* r = enemy.Get()) r->Active(false);
    if (PlayerControlle* p = player.Get()) p->Active(false);
}

BOARDCUT_REGISTER_COMPONENT(LevelManager, "LevelManager") {
    type.Field("player", &LevelManager::player)
        .Field("enemy", &LevelManager::enemy)
        .Field("playerBar", &LevelManager::playerBar)
        .Field("enemyBar", &LevelManager::enemyBar);
}
