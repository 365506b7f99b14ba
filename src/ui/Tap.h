#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerExitHandler.h"

class TapGroup;

// One tab of the scene's tab group: a click selects it, the pointer leaving it resets the other tabs.
// Put it beside the Image that is its background.
class Tap : public platform::Component, public platform::PointerClickHandler, public platform::PointerExitHandler {
public:
    platform::Ref<TapGroup> tapGroup;        // TapGroup.instance, on start
    platform::Ref<platform::Image> backGround;  // its own image, on start

    platform::Image* Background() const { return backGround.Get(); }  // null before start

    void Start() override;
    void OnPointerClick() override;
    void OnPointerExit() override;
};
