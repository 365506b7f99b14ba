/*
 * Keeps one tab highlighted. Awake claims the instance that tabs fetch in their own Start, Start
 * collects the tabs, and a click records the selection before it recolours the others and then the
 * clicked tab.
 */
#include "ui/TapGroup.h"

#include "platform/data/Registration.h"
#include "platform/scene/Singleton.h"
#include "platform/ui/Image.h"
#include "ui/Tap.h"

platform::Ref<TapGroup> TapGroup::instance;

void TapGroup::Awake() { platform::ClaimGameSingleton(instance, *this); }

void TapGroup::Start() {
    for (Tap* tab : FindObjectsOfType<Tap>()) Subscribe(*tab);
}

void TapGroup::Subscribe(Tap& tab) { m_tabButtons.emplace_back(tab); }

void TapGroup::Click(Tap& tab) {
    selectedTab = platform::Ref<Tap>(tab);
    // selectedTab is already the new tab, so this also returns the previously selected one to
    // exitColor and leaves the clicked one alone.
    ResetButtons();
    if (platform::Image* background = tab.Background()) background->color = selectedColor;
}

void TapGroup::SetTab(Tap& _tap) { Click(_tap); }

void TapGroup::Exit(Tap&) { ResetButtons(); }

void TapGroup::ResetButtons() {
    const Tap* selected = selectedTab.Get();
    if (!selected) return;
    for (const auto& ref : m_tabButtons) {
        Tap* tab = ref.Get();
        if (!tab || tab == selected) continue;
        if (platform::Image* background = tab->Background()) background->color = exitColor;
    }
}

BOARDCUT_REGISTER_COMPONENT(TapGroup, "TapGroup") {
    type.Field("selectedColor", &TapGroup::selectedColor).Field("exitColor", &TapGroup::exitColor);
}
