/*
 * Forwards a tab's pointer events to the TapGroup, which does the recolouring. The group claims
 * `instance` in Awake, so Start can fetch it here.
 */
#include "ui/Tap.h"

#include "platform/data/Registration.h"
#include "ui/TapGroup.h"

void Tap::Start() {
    tapGroup = TapGroup::instance;
    if (auto* image = GetComponent<platform::Image>()) backGround = platform::Ref<platform::Image>(*image);
}

void Tap::OnPointerClick() {
    if (TapGroup* group = tapGroup.Get()) group->Click(*this);
}

void Tap::OnPointerExit() {
    if (TapGroup* group = tapGroup.Get()) group->ResetButtons();
}

BOARDCUT_REGISTER_COMPONENT(Tap, "Tap") {}
