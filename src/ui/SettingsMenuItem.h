#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class SettingsMenu;

// One item button of a settings menu (a child of the menu after the main button). A click tells the menu
// and swaps the item's look between its `on` and `off` sprites; the first click shows `off`.
class SettingsMenuItem : public platform::Component {
public:
    platform::Ref<platform::Image> img;
    std::string on;   // sprite names (see platform::Image)
    std::string off;
    bool isOn = false;  // showing `off` (after an odd number of clicks)
    platform::Ref<SettingsMenu> settingsMenu;
    platform::Ref<platform::Button> button;
    int index = -1;  // among the items, 0 first; its sibling index minus one, taken on creation

    void ShowOff(bool showOff);  // the look (and isOn) for a setting restored at start

    void Awake() override;

private:
    void OnItemClick();
};
