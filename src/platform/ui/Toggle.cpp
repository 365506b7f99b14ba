/*
 * Keeps a toggle's value and its graphic in step. Clicks and notifying changes all pass through
 * SetIsOn, which leaves the update itself to the silent setter.
 */
#include "platform/ui/Toggle.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Toggle, "Toggle") {
    type.Field("isOn", &Toggle::isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Field("interactable", &Toggle::interactable)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(const bool on) {
    // Compared before the setter overwrites isOn. Listeners run last, so they already see the new
    // value and graphic.
    const bool changed = on != isOn;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke();
}

void Toggle::SetIsOnWithoutNotify(const bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick() {
    // Only clicks are held back here; code can still call SetIsOn on a toggle that is not
    // interactable.
    if (interactable) SetIsOn(!isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::ShowGraphic() const {
    if (Image* image = graphic.Get()) image->SetEnabled(isOn);
}

}  // namespace platform
