#include "obstacles/BoatsManager.h"

#include <algorithm>

#include "match/GameController.h"
#include "obstacles/Boat.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"

platform::Ref<BoatsManager> BoatsManager::Instance;

void BoatsManager::Awake() { platform::ClaimSceneSingleton(Instance, *this); }

void BoatsManager::Start() {
    boats.clear();
    for (Boat* boat : FindObjectsOfType<Boat>()) boats.emplace_back(*boat);
}

void BoatsManager::Refresh() {
    // Copied: a boat's SetSail may end the level, and the win may change what the scene holds.
    const std::vector<platform::Ref<Boat>> current = boats;
    for (const platform::Ref<Boat>& ref : current)
        if (Boat* boat = ref.Get(); boat && boat->IsOnWater() && !boat->ISReleased()) boat->SetSail();
}

void BoatsManager::CheckFinish() {
    // A boat destroyed by the scene can never sail; it does not hold the level back.
    const bool allSailing = std::all_of(boats.begin(), boats.end(), [](const platform::Ref<Boat>& ref) {
        const Boat* boat = ref.Get();
        return !boat || boat->ISReleased();
    });
    // The boats' win is the player's only when the player's captures freed every one of them.
    const bool playerFreedAll = std::all_of(boats.begin(), boats.end(), [](const platform::Ref<Boat>& ref) {
        const Boat* boat = ref.Get();
        return !boat || boat->FreedBy() == PlayerColor::Blue;
    });
    if (!allSailing || !playerFreedAll) return;
    if (GameController* game = GameController::instance.Get())
        game->PlayerWin(WinCause::Boats);
    else
        platform::Log::Warning("no GameController to report the boats' win to");
}

BOARDCUT_REGISTER_COMPONENT(BoatsManager, "BoatsManager") {
    type.Method("Refresh", &BoatsManager::Refresh).Method("CheckFinish", &BoatsManager::CheckFinish);
}
