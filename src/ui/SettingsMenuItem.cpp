/*
 * On waking, a button links itself to the SettingsMenu on its parent and works out its place among
 * the items. Each click then passes that place to the menu and flips the sprite, and the flip
 * happens even if no menu was found.
 */
#include "ui/SettingsMenuItem.h"

#include "platform/data/Registration.h"
#include "platform/scene/Transform.h"
#include "ui/SettingsMenu.h"

void SettingsMenuItem::Awake() {
    if (auto* image = GetComponent<platform::Image>()) img = platform::Ref<platform::Image>(*image);
    if (platform::Transform* parent = transform().Parent())
        if (auto* menu = parent->gameObject().GetComponent<SettingsMenu>())
            settingsMenu = platform::Ref<SettingsMenu>(*menu);
    // With the main button still at sibling 0, the first item is sibling 1 and gets index 0; read
    // after that move it would get -1.
    index = transform().SiblingIndex() - 1;  // before the menu's start moves the main button last
    if (auto* own = GetComponent<platform::Button>()) {
        button = platform::Ref<platform::Button>(*own);
        own->onClick.AddBound(platform::Ref<platform::Component>(*this),
                              [](platform::Component& item) { static_cast<SettingsMenuItem&>(item).OnItemClick(); });
    }
}

void SettingsMenuItem::OnItemClick() {
    if (SettingsMenu* menu = settingsMenu.Get()) menu->OnItemClick(index);
    ShowOff(!isOn);
}

void SettingsMenuItem::ShowOff(const bool showOff) {
    isOn = showOff;
    if (platform::Image* image = img.Get()) image->sprite = showOff ? off : on;
}

BOARDCUT_REGISTER_COMPONENT(SettingsMenuItem, "SettingsMenuItem") {
    type.Field("on", &SettingsMenuItem::on).Field("off", &SettingsMenuItem::off);
}
