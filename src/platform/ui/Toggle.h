#pragma once

#include "platform/data/Listeners.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"

namespace platform {

// An on/off element: a click flips it and runs onValueChanged. The optional graphic (a check mark, a
// dot) is enabled while it is on and disabled while it is off. Writing isOn directly changes the value
// without running the listeners; the graphic follows at the next SetIsOn or enable.
class Toggle : public Component, public PointerClickHandler {
public:
    bool isOn = false;
    Listeners onValueChanged;
    Ref<Image> graphic;
    bool interactable = true;

    void SetIsOn(bool on);               // a change runs onValueChanged; the graphic follows either way
    void SetIsOnWithoutNotify(bool on);  // the value and the graphic, no listeners
    void OnPointerClick() override;      // flips it when interactable
    void OnEnable() override;            // shows the graphic as isOn says

private:
    void ShowGraphic() const;
};

}  // namespace platform
