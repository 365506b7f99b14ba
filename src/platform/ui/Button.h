#pragma once

#include "platform/data/Listeners.h"
#include "platform/math/Rgba.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace platform {

// A clickable element: a click on it (or a call to Click) runs onClick. While it is held down under the
// pointer the image on its own object is drawn tinted by pressedColor; when not interactable, by
// disabledColor. Put it beside an Image (the part that takes the pointer); a Text child labels it.
class Button : public Component, public PointerClickHandler {
public:
    Listeners onClick;
    bool interactable = true;
    Rgba pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Click();                           // runs onClick when interactable, else nothing
    void OnPointerClick() override { Click(); }
    Rgba Tint(bool pressed) const;          // the multiplier for its object's image
};

}  // namespace platform
