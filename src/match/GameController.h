#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The match controller, reduced to what the characters report: a win or a loss. The start, win and lose
// sequences come with the match flow. Game singleton.
class GameController : public platform::Component {
public:
    static platform::Ref<GameController> instance;

    void Awake() override;  // takes instance when unset or destroyed

    void PlayerWin();   // the rival died (or the level was otherwise won)
    void PlayerLose();  // the player died
    int WinCalls() const { return winCalls_; }
    int LoseCalls() const { return loseCalls_; }

private:
    int winCalls_ = 0;
    int loseCalls_ = 0;
};
