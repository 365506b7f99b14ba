#pragma once

#include <vector>

#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Tap;

// A tab group: the clicked tab's background takes selectedColor and the other tabs exitColor. It
// subscribes every active tab of the scene on start. Game singleton.
class TapGroup : public platform::Component {
public:
    static platform::Ref<TapGroup> instance;

    platform::Rgba selectedColor;
    platform::Rgba exitColor;
    platform::Ref<Tap> selectedTab;
    std::vector<platform::Ref<Tap>> m_tabButtons;

    void Subscribe(Tap& tab);  // appended; a tab subscribed twice is listed twice
    void Click(Tap& tab);      // selects it
    void SetTab(Tap& _tap);    // the same as Click
    void Exit(Tap& tab);       // the pointer left a tab: the others show exitColor again
    void ResetButtons();       // every tab but the selected one to exitColor; nothing before a selection

    void Awake() override;
    void Start() override;
};
