/*
 * Feeds the player's drags to the movement and reports both ways of losing. Missing ground goes
 * through Lose, which switches the object off, while hitting an obstacle leaves the object on and
 * only takes the character out of play. Each path names its own cause to the GameController.
 */
#include "characters/PlayerControlle.h"
#include "capture/EreaManager.h"
#include "platform/data/Registration.h"

#include "characters/PlayerMovment.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {
void ReportLoss(const LoseCause cause) {
    if (GameController* game = GameController::instance.Get())
        game->PlayerLose(cause);
    else
        platform::Log::Warning("no GameController to report the player's loss to");
}
}  // namespace

void PlayerControlle::Dance() {
    Character::Dance();
    if (platform::SceneObject* effect = winEffect.Get()) effect->SetActive(true);
}

void PlayerControlle::Lose() {
    Character::Lose();
    ReportLoss(LoseCause::Ground);
}

void PlayerControlle::Update() {
    if (!active) return;
    const platform::Input& input = engine().Get<platform::Input>();
    // Pointer motion counts only while the button is held, so moving a released mouse queues no
    // turns.
    if (!input.GetMouseButton()) return;
    if (PlayerMovment* m = movement.Get()) m->MovementInputControll(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
}

void PlayerControlle::OnCollisionEnter(const platform::Contact& _collision) {
    if (!HearsContactWith(_collision.otherTag) || !active) return;  // not on the menu, before play
    if (PlayerMovment* m = movement.Get(); m && m->animator) m->animator->SetTrigger("Fall");
    VibrateForDeath();
    // Clearing active before the report makes further obstacle contacts return at the top, so one
    // fall is not reported repeatedly. It also stops the movement where it stands.
    Active(false);
    ReportLoss(LoseCause::Obstacle);
}

BOARDCUT_REGISTER_COMPONENT(PlayerControlle, "PlayerControlle") {
    type.Field("movement", &PlayerControlle::movement)
        .Field("ereaManager", &PlayerControlle::ereaManager)
        .Field("deadEffect", &PlayerControlle::deadEffect)
        .Field("checkLoseDelay", &PlayerControlle::checkLoseDelay)
        .Field("winEffect", &PlayerControlle::winEffect)
        .Method("Active", &PlayerControlle::Active)
        .Method("Dance", &PlayerControlle::Dance);
}
