#pragma once

#include "core/menu/Page.h"
#include "platform/scene/Ref.h"

// The in-play overlay: replay reloads the level at once, skip wins it. Game singleton.
class PlayPage : public KilnCore::Menu::Page {
public:
    static platform::Ref<PlayPage> instance;

    void Replay();             // the replay button
    void Skip();               // the skip button: a full win, coins and level advance included
    void OnPlayerConnected();  // nothing yet

    void Awake() override;
};
