#include "match/GameController.h"

#include "platform/scene/Singleton.h"

platform::Ref<GameController> GameController::instance;

void GameController::Awake() { platform::ClaimGameSingleton(instance, *this); }

void GameController::PlayerWin() { ++winCalls_; }

void GameController::PlayerLose() { ++loseCalls_; }
