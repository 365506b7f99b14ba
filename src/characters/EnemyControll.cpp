#include "characters/EnemyControll.h"
#include "capture/EreaManager.h"
#include "capture/GridManager.h"
#include "platform/data/Registration.h"

#include "characters/PlayerMovment.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

void EnemyControll::Active(const bool _active) {
    Character::Active(_active);
    delay = 1.0f;
}

void EnemyControll::Lose() {
    const WinCause cause = GroundTakenByPlayer() ? WinCause::RivalCut : WinCause::RivalSelf;
    Character::Lose();
    if (GameController* game = GameController::instance.Get())
        game->PlayerWin(cause);
    else
        platform::Log::Warning("no GameController to report the rival's death to");
}

void EnemyControll::Start() {
    if (PlayerMovment* m = movement.Get()) m->footing = *this;
}

void EnemyControll::GroundChecked(const bool _standing) {
    if (_standing) {
        const GridManager* grid = GridManager::Instance.Get();
        groundSince = grid ? grid->CapturesNoted() : 0;
    } else if (GroundTakenByPlayer()) {
        Lose();
    }
}

bool EnemyControll::GroundTakenByPlayer() const {
    const GridManager* grid = GridManager::Instance.Get();
    return grid && grid->TookUnder(RingAround(transform().Position()), PlayerColor::Blue, groundSince);
}

void EnemyControll::Update() {
    if (!active) return;
    counter += time().DeltaTime();
    if (counter < delay) return;
    counter = 0.0f;
    delay = engine().random().Range(minDelay, maxDelay);
    platform::Vec2& drag = mouseDirections[static_cast<std::size_t>(currentDirection)];
    drag.x = -drag.x;
    if (PlayerMovment* m = movement.Get()) m->MovementInputControll(drag.x, drag.y);
    currentDirection = (currentDirection + 1) % static_cast<int>(mouseDirections.size());
}

void EnemyControll::OnTriggerEnter(const platform::Contact& _other) {
    if (!HearsContactWith(_other.otherTag)) return;
    currentDirection = 0;
    counter = delay;
}

BOARDCUT_REGISTER_COMPONENT(EnemyControll, "EnemyControll") {
    type.Field("movement", &EnemyControll::movement)
        .Field("ereaManager", &EnemyControll::ereaManager)
        .Field("deadEffect", &EnemyControll::deadEffect)
        .Field("checkLoseDelay", &EnemyControll::checkLoseDelay)
        .Field("minDelay", &EnemyControll::minDelay)
        .Field("maxDelay", &EnemyControll::maxDelay)
        .Method("Active", &EnemyControll::Active);
}
