#include "match/GameController.h"
#include "platform/data/Registration.h"

#include "platform/scene/Singleton.h"

platform::Ref<GameController> GameController::instance;

void GameController::Awake() { platform::ClaimGameSingleton(instance, *this); }

void GameController::PlayerWin() { ++winCalls_; }

void GameController::PlayerLose() { ++loseCalls_; }

BOARDCUT_REGISTER_COMPONENT(GameController, "GameController") {
    type.Method("PlayerWin", &GameController::PlayerWin).Method("PlayerLose", &GameController::PlayerLose);
}
