/*
 * Gates clicks and picks the tint by the interactable flag, read afresh at each call.
 */
#include "platform/ui/Button.h"

#include "platform/data/Registration.h"

namespace platform {

BOARDCUT_REGISTER_COMPONENT(Button, "Button") {
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Method("Click", &Button::Click);
}

void Button::Click() {
    if (interactable) onClick.Invoke();
}

Rgba Button::Tint(const bool pressed) const {
    // Tested first, so a disabled button shows disabledColor even while pressed; otherwise an
    // unpressed one multiplies by white, which changes nothing.
    if (!interactable) return disabledColor;
    return pressed ? pressedColor : Rgba{1, 1, 1, 1};
}

}  // namespace platform
