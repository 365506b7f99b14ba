/*
 * Keeps the neighbouring Text showing either the tip for the current input device or a fixed text.
 * The following flag decides which: Update polls the device while it is set, and ShowText clears
 * it so that the next Update does not overwrite the given text.
 */
#include "ui/InputTip.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

const std::string& InputTip::TipFor(const platform::InputDevice device) const {
    switch (device) {
        case platform::InputDevice::Touch: return touch;
        case platform::InputDevice::Keys: return keys;
        case platform::InputDevice::Mouse: break;
    }
    // Outside the switch, so a device value matching no case gets the mouse tip too.
    return mouse;
}

void InputTip::Follow() {
    following = true;
    Update();
}

void InputTip::ShowText(const std::string& _text) {
    following = false;
    Show(_text);
}

void InputTip::OnEnable() {
    // Refreshes at once, so a device change made while disabled leaves no stale tip.
    if (following) Update();
}

void InputTip::Update() {
    if (!following) return;
    const platform::Input* input = engine().Find<platform::Input>();
    Show(TipFor(input ? input->Device() : platform::InputDevice::Mouse));
}

void InputTip::Show(const std::string& text) const {
    if (auto* label = GetComponent<platform::Text>(); label && label->text != text) label->text = text;
}

BOARDCUT_REGISTER_COMPONENT(InputTip, "InputTip") {
    type.Field("touch", &InputTip::touch)
        .Field("mouse", &InputTip::mouse)
        .Field("keys", &InputTip::keys)
        .Field("following", &InputTip::following)
        .Method("Follow", &InputTip::Follow)
        .Method("ShowText", &InputTip::ShowText);
}
