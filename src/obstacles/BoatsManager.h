#pragma once

// obstacles/: the bouncing ball, the boats, the spawners and their bullets, the movers. Includes
// platform/, tiles/ (pools), tween/, capture/ (whose capture freed a boat), and match/ for the boats' win.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Boat;

// Keeps the level's boats, retries the afloat but hemmed-in ones after every capture's sweep, and wins
// the level once every boat sails, unless the rival's capture freed one of them: a win the player did not
// earn. Scene manager singleton.
class BoatsManager : public platform::Component {
public:
    static platform::Ref<BoatsManager> Instance;

    std::vector<platform::Ref<Boat>> boats;  // every active boat of the scene at start

    void Refresh();      // SetSail on each boat that is on water and not sailing
    void CheckFinish();  // every boat sailing, none freed by the rival: the level is won

    void Awake() override;  // takes Instance
    void Start() override;  // gathers the boats
};
